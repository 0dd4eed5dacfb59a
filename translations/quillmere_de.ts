<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Quillmere</name>
    <message>
        <source>Essentials</source>
        <translation>Grundlagen</translation>
    </message>
    <message>
        <source>Proofread</source>
        <translation>Korrekturlesen</translation>
    </message>
    <message>
        <source>Paraphrase</source>
        <translation>Umformulieren</translation>
    </message>
    <message>
        <source>Shorten</source>
        <translation>Kürzen</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Professionell</translation>
    </message>
    <message>
        <source>Friendly</source>
        <translation>Freundlich</translation>
    </message>
    <message>
        <source>Casual</source>
        <translation>Locker</translation>
    </message>
    <message>
        <source>Summarize</source>
        <translation>Zusammenfassen</translation>
    </message>
    <message>
        <source>Ask AI</source>
        <translation>KI fragen</translation>
    </message>
    <message>
        <source>Rewrite &amp; Improve</source>
        <translation>Umschreiben &amp; Verbessern</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tonfall</translation>
    </message>
    <message>
        <source>Tone Change</source>
        <translation>Tonfall ändern</translation>
    </message>
    <message>
        <source>Summarize &amp; Format</source>
        <translation>Zusammenfassen &amp; Formatieren</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Translate</source>
        <translation>Zweisprachig übersetzen</translation>
    </message>
    <message>
        <source>Translate to German</source>
        <translation>Ins Deutsche übersetzen</translation>
    </message>
    <message>
        <source>Bilingual German</source>
        <translation>Zweisprachig Deutsch</translation>
    </message>
    <message>
        <source>Nobody is signed in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sign-in link is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That email address doesn&apos;t look right.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the 6-digit code from the email we sent you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in link is invalid or has expired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google sign-in isn&apos;t available right now. Use Apple or email.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google sign-in didn&apos;t return the expected credentials. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server didn&apos;t answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google sign-in was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can close this window and return to Quillmere.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google sign-in isn&apos;t set up in this version of Quillmere.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google sign-in couldn&apos;t start: no local port is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google sign-in couldn&apos;t open your web browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This sign-in has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This sign-in page doesn&apos;t belong to the sign-in Quillmere started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google sign-in failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signed in to Google.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google didn&apos;t answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google sign-in failed: no access token was issued.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is nothing here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your sign-in can&apos;t be remembered on this computer: no keyring is available. You&apos;ll need to sign in again next time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your sign-in can&apos;t be remembered on this computer: the keyring refused to store it. You&apos;ll need to sign in again next time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Quillmere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid response from server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No suggestions generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the server. Check your internet connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Didn&apos;t catch that. Try speaking a little louder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That recording was too long. Try a shorter one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t transcribe that. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That took too long. Try a shorter recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emojify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work &amp; Productivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Study &amp; Learning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI Assistant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simplify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue Writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confident</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Persuasive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empathetic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soften</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summaries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brief Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executive Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting Recap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reply Suggestion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bullet Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered Steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replies &amp; Office</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Professional Reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decline Politely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negotiate Politely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learning Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explain Simply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step by Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Study Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flashcards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Practice Quiz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key Concepts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Takeaways</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memorize Faster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learning Outline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare Concepts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exam Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Amharic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Amharic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Arabic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Arabic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Azerbaijani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Azerbaijani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Bulgarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Bulgarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Bengali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Bengali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Czech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Czech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Danish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Danish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Greek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Greek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Estonian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Estonian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Persian (Farsi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Persian (Farsi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Finnish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Finnish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Gujarati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Gujarati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Hausa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Hausa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Hebrew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Hebrew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Hindi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Hindi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Croatian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Croatian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Hungarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Hungarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Indonesian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Indonesian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Javanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Javanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Kannada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Kannada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Korean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Korean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Kurdish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Kurdish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Lithuanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Lithuanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Latvian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Latvian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Malayalam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Malayalam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Marathi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Marathi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Malay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Malay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Burmese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Burmese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Dutch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Dutch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Norwegian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Norwegian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Punjabi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Punjabi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Polish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Polish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Pashto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Pashto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Portuguese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Portuguese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Romanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Romanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Russian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Russian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Slovak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Slovak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Slovenian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Slovenian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Serbian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Serbian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Sundanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Sundanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Swedish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Swedish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Swahili</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Swahili</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Tamil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Tamil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Telugu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Telugu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Thai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Thai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Filipino (Tagalog)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Filipino (Tagalog)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Turkish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Turkish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Ukrainian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Ukrainian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Urdu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Urdu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Uzbek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Uzbek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Vietnamese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Vietnamese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Yoruba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Yoruba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Chinese (Simplified)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Chinese (Simplified)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to Chinese (Traditional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual Chinese (Traditional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the server. Check your internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The AI couldn&apos;t generate a result. Try again, or rephrase your request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service is having trouble right now. Please try again in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something went wrong. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summarizing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proofreading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewriting…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
