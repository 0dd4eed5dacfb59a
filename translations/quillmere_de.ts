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
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The sign-in link is not valid.</source>
        <translation>Der Anmeldelink ist ungültig.</translation>
    </message>
    <message>
        <source>That email address doesn&apos;t look right.</source>
        <translation>Diese E-Mail-Adresse scheint nicht zu stimmen.</translation>
    </message>
    <message>
        <source>Enter the 6-digit code from the email we sent you.</source>
        <translation>Gib den 6-stelligen Code aus der E-Mail ein, die wir dir geschickt haben.</translation>
    </message>
    <message>
        <source>Sign-in link is invalid or has expired.</source>
        <translation>Der Anmeldelink ist ungültig oder abgelaufen.</translation>
    </message>
    <message>
        <source>Google sign-in isn&apos;t available right now. Use Apple or email.</source>
        <translation>Die Anmeldung mit Google ist gerade nicht verfügbar. Melde dich mit Apple oder per E-Mail an.</translation>
    </message>
    <message>
        <source>Google sign-in didn&apos;t return the expected credentials. Try again.</source>
        <translation>Die Anmeldung mit Google hat nicht die erwarteten Anmeldedaten geliefert. Versuch es noch einmal.</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>Der Server hat mit Status %1 geantwortet.</translation>
    </message>
    <message>
        <source>The server didn&apos;t answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>Google sign-in was cancelled.</source>
        <translation>Die Anmeldung mit Google wurde abgebrochen.</translation>
    </message>
    <message>
        <source>You can close this window and return to Quillmere.</source>
        <translation>Du kannst dieses Fenster schließen und zu Quillmere zurückkehren.</translation>
    </message>
    <message>
        <source>Google sign-in isn&apos;t set up in this version of Quillmere.</source>
        <translation>Die Anmeldung mit Google ist in dieser Version von Quillmere nicht eingerichtet.</translation>
    </message>
    <message>
        <source>Google sign-in couldn&apos;t start: no local port is available.</source>
        <translation>Die Anmeldung mit Google konnte nicht starten: Es ist kein lokaler Port verfügbar.</translation>
    </message>
    <message>
        <source>Google sign-in couldn&apos;t open your web browser.</source>
        <translation>Die Anmeldung mit Google konnte deinen Webbrowser nicht öffnen.</translation>
    </message>
    <message>
        <source>This sign-in has ended.</source>
        <translation>Diese Anmeldung ist beendet.</translation>
    </message>
    <message>
        <source>This sign-in page doesn&apos;t belong to the sign-in Quillmere started.</source>
        <translation>Diese Anmeldeseite gehört nicht zu der Anmeldung, die Quillmere gestartet hat.</translation>
    </message>
    <message>
        <source>Sign-in cancelled.</source>
        <translation>Anmeldung abgebrochen.</translation>
    </message>
    <message>
        <source>Google sign-in failed: %1</source>
        <translation>Die Anmeldung mit Google ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>no code</source>
        <translation>kein Code</translation>
    </message>
    <message>
        <source>Sign-in failed.</source>
        <translation>Anmeldung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Signed in to Google.</source>
        <translation>Bei Google angemeldet.</translation>
    </message>
    <message>
        <source>Google didn&apos;t answer in time.</source>
        <translation>Google hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>status %1</source>
        <translation>Status %1</translation>
    </message>
    <message>
        <source>Google sign-in failed: no access token was issued.</source>
        <translation>Die Anmeldung mit Google ist fehlgeschlagen: Es wurde kein Zugriffstoken ausgestellt.</translation>
    </message>
    <message>
        <source>There is nothing here.</source>
        <translation>Hier gibt es nichts.</translation>
    </message>
    <message>
        <source>Your sign-in can&apos;t be remembered on this computer: no keyring is available. You&apos;ll need to sign in again next time.</source>
        <translation>Deine Anmeldung kann auf diesem Computer nicht gespeichert werden: Es ist kein Schlüsselbund verfügbar. Du musst dich beim nächsten Mal erneut anmelden.</translation>
    </message>
    <message>
        <source>Your sign-in can&apos;t be remembered on this computer: the keyring refused to store it. You&apos;ll need to sign in again next time.</source>
        <translation>Deine Anmeldung kann auf diesem Computer nicht gespeichert werden: Der Schlüsselbund hat das Speichern abgelehnt. Du musst dich beim nächsten Mal erneut anmelden.</translation>
    </message>
    <message>
        <source>Quit Quillmere</source>
        <translation>Quillmere beenden</translation>
    </message>
    <message>
        <source>Invalid response from server.</source>
        <translation>Ungültige Antwort vom Server.</translation>
    </message>
    <message>
        <source>No suggestions generated.</source>
        <translation>Es wurden keine Vorschläge erzeugt.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Zeitüberschreitung bei der Anfrage.</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the server. Check your internet connection.</source>
        <translation>Der Server konnte nicht erreicht werden. Prüfe deine Internetverbindung.</translation>
    </message>
    <message>
        <source>Didn&apos;t catch that. Try speaking a little louder.</source>
        <translation>Das habe ich nicht verstanden. Versuch, etwas lauter zu sprechen.</translation>
    </message>
    <message>
        <source>That recording was too long. Try a shorter one.</source>
        <translation>Diese Aufnahme war zu lang. Versuch es mit einer kürzeren.</translation>
    </message>
    <message>
        <source>Couldn&apos;t transcribe that. Please try again.</source>
        <translation>Das konnte nicht transkribiert werden. Bitte versuch es noch einmal.</translation>
    </message>
    <message>
        <source>That took too long. Try a shorter recording.</source>
        <translation>Das hat zu lange gedauert. Versuch es mit einer kürzeren Aufnahme.</translation>
    </message>
    <message>
        <source>Emojify</source>
        <translation>Emojis einfügen</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Text Message</source>
        <translation>Textnachricht</translation>
    </message>
    <message>
        <source>Work &amp; Productivity</source>
        <translation>Arbeit &amp; Produktivität</translation>
    </message>
    <message>
        <source>Study &amp; Learning</source>
        <translation>Studium &amp; Lernen</translation>
    </message>
    <message>
        <source>AI Assistant</source>
        <translation>KI-Assistent</translation>
    </message>
    <message>
        <source>Simplify</source>
        <translation>Vereinfachen</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Erweitern</translation>
    </message>
    <message>
        <source>Continue Writing</source>
        <translation>Weiterschreiben</translation>
    </message>
    <message>
        <source>Polite</source>
        <translation>Höflich</translation>
    </message>
    <message>
        <source>Formal</source>
        <translation>Förmlich</translation>
    </message>
    <message>
        <source>Confident</source>
        <translation>Selbstbewusst</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direkt</translation>
    </message>
    <message>
        <source>Persuasive</source>
        <translation>Überzeugend</translation>
    </message>
    <message>
        <source>Empathetic</source>
        <translation>Einfühlsam</translation>
    </message>
    <message>
        <source>Soften</source>
        <translation>Abmildern</translation>
    </message>
    <message>
        <source>Summaries</source>
        <translation>Zusammenfassungen</translation>
    </message>
    <message>
        <source>Brief Summary</source>
        <translation>Kurzfassung</translation>
    </message>
    <message>
        <source>Executive Summary</source>
        <translation>Management Summary</translation>
    </message>
    <message>
        <source>Meeting Recap</source>
        <translation>Meeting-Rückblick</translation>
    </message>
    <message>
        <source>Action Items</source>
        <translation>To-dos</translation>
    </message>
    <message>
        <source>Formats</source>
        <translation>Formate</translation>
    </message>
    <message>
        <source>Reply Suggestion</source>
        <translation>Antwortvorschlag</translation>
    </message>
    <message>
        <source>Work Message</source>
        <translation>Geschäftliche Nachricht</translation>
    </message>
    <message>
        <source>Bullet Points</source>
        <translation>Stichpunkte</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>Checkliste</translation>
    </message>
    <message>
        <source>Numbered Steps</source>
        <translation>Nummerierte Schritte</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>Replies &amp; Office</source>
        <translation>Antworten &amp; Büro</translation>
    </message>
    <message>
        <source>Professional Reply</source>
        <translation>Professionelle Antwort</translation>
    </message>
    <message>
        <source>Status Update</source>
        <translation>Statusmeldung</translation>
    </message>
    <message>
        <source>Progress Update</source>
        <translation>Fortschrittsbericht</translation>
    </message>
    <message>
        <source>Meeting Request</source>
        <translation>Terminanfrage</translation>
    </message>
    <message>
        <source>Feedback Request</source>
        <translation>Bitte um Feedback</translation>
    </message>
    <message>
        <source>Decline Politely</source>
        <translation>Höflich ablehnen</translation>
    </message>
    <message>
        <source>Negotiate Politely</source>
        <translation>Höflich verhandeln</translation>
    </message>
    <message>
        <source>Learning Tools</source>
        <translation>Lernhilfen</translation>
    </message>
    <message>
        <source>Explain Simply</source>
        <translation>Einfach erklären</translation>
    </message>
    <message>
        <source>Step by Step</source>
        <translation>Schritt für Schritt</translation>
    </message>
    <message>
        <source>Study Notes</source>
        <translation>Lernnotizen</translation>
    </message>
    <message>
        <source>Flashcards</source>
        <translation>Karteikarten</translation>
    </message>
    <message>
        <source>Practice Quiz</source>
        <translation>Übungsquiz</translation>
    </message>
    <message>
        <source>Key Concepts</source>
        <translation>Kernkonzepte</translation>
    </message>
    <message>
        <source>Main Takeaways</source>
        <translation>Wichtigste Erkenntnisse</translation>
    </message>
    <message>
        <source>Memorize Faster</source>
        <translation>Schneller einprägen</translation>
    </message>
    <message>
        <source>Learning Outline</source>
        <translation>Lerngliederung</translation>
    </message>
    <message>
        <source>Compare Concepts</source>
        <translation>Konzepte vergleichen</translation>
    </message>
    <message>
        <source>Exam Review</source>
        <translation>Prüfungsvorbereitung</translation>
    </message>
    <message>
        <source>Translate to Amharic</source>
        <translation>Ins Amharische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Amharic</source>
        <translation>Zweisprachig Amharisch</translation>
    </message>
    <message>
        <source>Translate to Arabic</source>
        <translation>Ins Arabische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Arabic</source>
        <translation>Zweisprachig Arabisch</translation>
    </message>
    <message>
        <source>Translate to Azerbaijani</source>
        <translation>Ins Aserbaidschanische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Azerbaijani</source>
        <translation>Zweisprachig Aserbaidschanisch</translation>
    </message>
    <message>
        <source>Translate to Bulgarian</source>
        <translation>Ins Bulgarische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Bulgarian</source>
        <translation>Zweisprachig Bulgarisch</translation>
    </message>
    <message>
        <source>Translate to Bengali</source>
        <translation>Ins Bengalische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Bengali</source>
        <translation>Zweisprachig Bengalisch</translation>
    </message>
    <message>
        <source>Translate to Czech</source>
        <translation>Ins Tschechische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Czech</source>
        <translation>Zweisprachig Tschechisch</translation>
    </message>
    <message>
        <source>Translate to Danish</source>
        <translation>Ins Dänische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Danish</source>
        <translation>Zweisprachig Dänisch</translation>
    </message>
    <message>
        <source>Translate to Greek</source>
        <translation>Ins Griechische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Greek</source>
        <translation>Zweisprachig Griechisch</translation>
    </message>
    <message>
        <source>Translate to English</source>
        <translation>Ins Englische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual English</source>
        <translation>Zweisprachig Englisch</translation>
    </message>
    <message>
        <source>Translate to Spanish</source>
        <translation>Ins Spanische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Spanish</source>
        <translation>Zweisprachig Spanisch</translation>
    </message>
    <message>
        <source>Translate to Estonian</source>
        <translation>Ins Estnische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Estonian</source>
        <translation>Zweisprachig Estnisch</translation>
    </message>
    <message>
        <source>Translate to Persian (Farsi)</source>
        <translation>Übersetzen: Persisch (Farsi)</translation>
    </message>
    <message>
        <source>Bilingual Persian (Farsi)</source>
        <translation>Zweisprachig Persisch (Farsi)</translation>
    </message>
    <message>
        <source>Translate to Finnish</source>
        <translation>Ins Finnische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Finnish</source>
        <translation>Zweisprachig Finnisch</translation>
    </message>
    <message>
        <source>Translate to French</source>
        <translation>Ins Französische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual French</source>
        <translation>Zweisprachig Französisch</translation>
    </message>
    <message>
        <source>Translate to Gujarati</source>
        <translation>Ins Gujarati übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Gujarati</source>
        <translation>Zweisprachig Gujarati</translation>
    </message>
    <message>
        <source>Translate to Hausa</source>
        <translation>Ins Hausa übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Hausa</source>
        <translation>Zweisprachig Hausa</translation>
    </message>
    <message>
        <source>Translate to Hebrew</source>
        <translation>Ins Hebräische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Hebrew</source>
        <translation>Zweisprachig Hebräisch</translation>
    </message>
    <message>
        <source>Translate to Hindi</source>
        <translation>Ins Hindi übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Hindi</source>
        <translation>Zweisprachig Hindi</translation>
    </message>
    <message>
        <source>Translate to Croatian</source>
        <translation>Ins Kroatische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Croatian</source>
        <translation>Zweisprachig Kroatisch</translation>
    </message>
    <message>
        <source>Translate to Hungarian</source>
        <translation>Ins Ungarische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Hungarian</source>
        <translation>Zweisprachig Ungarisch</translation>
    </message>
    <message>
        <source>Translate to Indonesian</source>
        <translation>Ins Indonesische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Indonesian</source>
        <translation>Zweisprachig Indonesisch</translation>
    </message>
    <message>
        <source>Translate to Italian</source>
        <translation>Ins Italienische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Italian</source>
        <translation>Zweisprachig Italienisch</translation>
    </message>
    <message>
        <source>Translate to Japanese</source>
        <translation>Ins Japanische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Japanese</source>
        <translation>Zweisprachig Japanisch</translation>
    </message>
    <message>
        <source>Translate to Javanese</source>
        <translation>Ins Javanische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Javanese</source>
        <translation>Zweisprachig Javanisch</translation>
    </message>
    <message>
        <source>Translate to Kannada</source>
        <translation>Ins Kannada übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Kannada</source>
        <translation>Zweisprachig Kannada</translation>
    </message>
    <message>
        <source>Translate to Korean</source>
        <translation>Ins Koreanische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Korean</source>
        <translation>Zweisprachig Koreanisch</translation>
    </message>
    <message>
        <source>Translate to Kurdish</source>
        <translation>Ins Kurdische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Kurdish</source>
        <translation>Zweisprachig Kurdisch</translation>
    </message>
    <message>
        <source>Translate to Lithuanian</source>
        <translation>Ins Litauische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Lithuanian</source>
        <translation>Zweisprachig Litauisch</translation>
    </message>
    <message>
        <source>Translate to Latvian</source>
        <translation>Ins Lettische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Latvian</source>
        <translation>Zweisprachig Lettisch</translation>
    </message>
    <message>
        <source>Translate to Malayalam</source>
        <translation>Ins Malayalam übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Malayalam</source>
        <translation>Zweisprachig Malayalam</translation>
    </message>
    <message>
        <source>Translate to Marathi</source>
        <translation>Ins Marathi übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Marathi</source>
        <translation>Zweisprachig Marathi</translation>
    </message>
    <message>
        <source>Translate to Malay</source>
        <translation>Ins Malaiische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Malay</source>
        <translation>Zweisprachig Malaiisch</translation>
    </message>
    <message>
        <source>Translate to Burmese</source>
        <translation>Ins Birmanische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Burmese</source>
        <translation>Zweisprachig Birmanisch</translation>
    </message>
    <message>
        <source>Translate to Dutch</source>
        <translation>Ins Niederländische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Dutch</source>
        <translation>Zweisprachig Niederländisch</translation>
    </message>
    <message>
        <source>Translate to Norwegian</source>
        <translation>Ins Norwegische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Norwegian</source>
        <translation>Zweisprachig Norwegisch</translation>
    </message>
    <message>
        <source>Translate to Punjabi</source>
        <translation>Ins Punjabi übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Punjabi</source>
        <translation>Zweisprachig Punjabi</translation>
    </message>
    <message>
        <source>Translate to Polish</source>
        <translation>Ins Polnische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Polish</source>
        <translation>Zweisprachig Polnisch</translation>
    </message>
    <message>
        <source>Translate to Pashto</source>
        <translation>Ins Paschtu übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Pashto</source>
        <translation>Zweisprachig Paschtu</translation>
    </message>
    <message>
        <source>Translate to Portuguese</source>
        <translation>Ins Portugiesische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Portuguese</source>
        <translation>Zweisprachig Portugiesisch</translation>
    </message>
    <message>
        <source>Translate to Romanian</source>
        <translation>Ins Rumänische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Romanian</source>
        <translation>Zweisprachig Rumänisch</translation>
    </message>
    <message>
        <source>Translate to Russian</source>
        <translation>Ins Russische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Russian</source>
        <translation>Zweisprachig Russisch</translation>
    </message>
    <message>
        <source>Translate to Slovak</source>
        <translation>Ins Slowakische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Slovak</source>
        <translation>Zweisprachig Slowakisch</translation>
    </message>
    <message>
        <source>Translate to Slovenian</source>
        <translation>Ins Slowenische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Slovenian</source>
        <translation>Zweisprachig Slowenisch</translation>
    </message>
    <message>
        <source>Translate to Serbian</source>
        <translation>Ins Serbische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Serbian</source>
        <translation>Zweisprachig Serbisch</translation>
    </message>
    <message>
        <source>Translate to Sundanese</source>
        <translation>Ins Sundanesische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Sundanese</source>
        <translation>Zweisprachig Sundanesisch</translation>
    </message>
    <message>
        <source>Translate to Swedish</source>
        <translation>Ins Schwedische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Swedish</source>
        <translation>Zweisprachig Schwedisch</translation>
    </message>
    <message>
        <source>Translate to Swahili</source>
        <translation>Ins Swahili übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Swahili</source>
        <translation>Zweisprachig Swahili</translation>
    </message>
    <message>
        <source>Translate to Tamil</source>
        <translation>Ins Tamil übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Tamil</source>
        <translation>Zweisprachig Tamil</translation>
    </message>
    <message>
        <source>Translate to Telugu</source>
        <translation>Ins Telugu übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Telugu</source>
        <translation>Zweisprachig Telugu</translation>
    </message>
    <message>
        <source>Translate to Thai</source>
        <translation>Ins Thailändische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Thai</source>
        <translation>Zweisprachig Thailändisch</translation>
    </message>
    <message>
        <source>Translate to Filipino (Tagalog)</source>
        <translation>Übersetzen: Filipino (Tagalog)</translation>
    </message>
    <message>
        <source>Bilingual Filipino (Tagalog)</source>
        <translation>Zweisprachig Filipino (Tagalog)</translation>
    </message>
    <message>
        <source>Translate to Turkish</source>
        <translation>Ins Türkische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Turkish</source>
        <translation>Zweisprachig Türkisch</translation>
    </message>
    <message>
        <source>Translate to Ukrainian</source>
        <translation>Ins Ukrainische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Ukrainian</source>
        <translation>Zweisprachig Ukrainisch</translation>
    </message>
    <message>
        <source>Translate to Urdu</source>
        <translation>Ins Urdu übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Urdu</source>
        <translation>Zweisprachig Urdu</translation>
    </message>
    <message>
        <source>Translate to Uzbek</source>
        <translation>Ins Usbekische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Uzbek</source>
        <translation>Zweisprachig Usbekisch</translation>
    </message>
    <message>
        <source>Translate to Vietnamese</source>
        <translation>Ins Vietnamesische übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Vietnamese</source>
        <translation>Zweisprachig Vietnamesisch</translation>
    </message>
    <message>
        <source>Translate to Yoruba</source>
        <translation>Ins Yoruba übersetzen</translation>
    </message>
    <message>
        <source>Bilingual Yoruba</source>
        <translation>Zweisprachig Yoruba</translation>
    </message>
    <message>
        <source>Translate to Chinese (Simplified)</source>
        <translation>Übersetzen: Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Bilingual Chinese (Simplified)</source>
        <translation>Zweisprachig Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Translate to Chinese (Traditional)</source>
        <translation>Übersetzen: Chinesisch (traditionell)</translation>
    </message>
    <message>
        <source>Bilingual Chinese (Traditional)</source>
        <translation>Zweisprachig Chinesisch (traditionell)</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the server. Check your internet connection and try again.</source>
        <translation>Der Server konnte nicht erreicht werden. Prüfe deine Internetverbindung und versuch es noch einmal.</translation>
    </message>
    <message>
        <source>The AI couldn&apos;t generate a result. Try again, or rephrase your request.</source>
        <translation>Die KI konnte kein Ergebnis erzeugen. Versuch es noch einmal oder formuliere deine Anfrage um.</translation>
    </message>
    <message>
        <source>The service is having trouble right now. Please try again in a moment.</source>
        <translation>Der Dienst hat gerade Probleme. Bitte versuch es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again.</source>
        <translation>Etwas ist schiefgelaufen. Bitte versuch es noch einmal.</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>Wird übersetzt…</translation>
    </message>
    <message>
        <source>Summarizing…</source>
        <translation>Wird zusammengefasst…</translation>
    </message>
    <message>
        <source>Proofreading…</source>
        <translation>Wird Korrektur gelesen…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Wird bearbeitet…</translation>
    </message>
    <message>
        <source>Rewriting…</source>
        <translation>Wird umgeschrieben…</translation>
    </message>
    <message>
        <source>Quillmere</source>
        <translation>Quillmere</translation>
    </message>
    <message>
        <source>Your prompt library, your own prompts, the settings and your account will appear in this window.</source>
        <translation>Deine Prompt-Bibliothek, deine eigenen Prompts, die Einstellungen und dein Konto erscheinen in diesem Fenster.</translation>
    </message>
    <message>
        <source>Confirm Quit Quillmere</source>
        <translation>Quillmere wirklich beenden?</translation>
    </message>
    <message>
        <source>Quillmere will stop running in the system tray and the global shortcut will no longer work.</source>
        <translation>Quillmere läuft dann nicht mehr im Infobereich, und das globale Tastenkürzel funktioniert nicht mehr.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Open Quillmere</source>
        <translation>Quillmere öffnen</translation>
    </message>
    <message>
        <source>%1 is used by another application</source>
        <translation>%1 wird von einer anderen Anwendung verwendet</translation>
    </message>
    <message>
        <source>No key of this keyboard layout types %1</source>
        <translation>Keine Taste dieser Tastaturbelegung ergibt %1</translation>
    </message>
    <message>
        <source>%1 is already the shortcut of the writing panel</source>
        <translation>%1 ist schon das Tastenkürzel des Schreibfensters</translation>
    </message>
    <message>
        <source>This desktop does not let applications have global shortcuts</source>
        <translation>Diese Arbeitsumgebung lässt Anwendungen keine globalen Tastenkürzel</translation>
    </message>
    <message>
        <source>1 correction</source>
        <translation>1 Korrektur</translation>
    </message>
    <message>
        <source>%1 corrections</source>
        <translation>%1 Korrekturen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the suggestion to the clipboard</source>
        <translation>Kopiert den Vorschlag in die Zwischenablage</translation>
    </message>
    <message>
        <source>Regenerate</source>
        <translation>Neu erzeugen</translation>
    </message>
    <message>
        <source>Run the same writing tool again</source>
        <translation>Führt dasselbe Schreibwerkzeug noch einmal aus</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Replace the original text with the suggestion</source>
        <translation>Ersetzt den ursprünglichen Text durch den Vorschlag</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Try the writing tool again</source>
        <translation>Versuch es noch einmal mit dem Schreibwerkzeug</translation>
    </message>
    <message>
        <source>Applies this prompt to your text.</source>
        <translation>Wendet diesen Prompt auf deinen Text an.</translation>
    </message>
    <message>
        <source>Remove from My Selection</source>
        <translation>Aus „Meine Auswahl“ entfernen</translation>
    </message>
    <message>
        <source>Add to My Selection</source>
        <translation>Zu „Meine Auswahl“ hinzufügen</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>No text selected. Select text in another application to continue.</source>
        <translation>Kein Text ausgewählt. Wähle Text in einer anderen Anwendung aus, um fortzufahren.</translation>
    </message>
    <message>
        <source>No text selected</source>
        <translation>Kein Text ausgewählt</translation>
    </message>
    <message>
        <source>Select text to continue.</source>
        <translation>Wähle Text aus, um fortzufahren.</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation>Verschlüsselt</translation>
    </message>
    <message>
        <source>Quillmere uses Accessibility to read and replace selected text, providing writing assistance for all users and users with dyslexia, cognitive disabilities, and language barriers.</source>
        <translation>Quillmere nutzt die Bedienungshilfen, um markierten Text zu lesen und zu ersetzen, und bietet so Schreibhilfe für alle – auch für Menschen mit Legasthenie, kognitiven Beeinträchtigungen und Sprachbarrieren.</translation>
    </message>
    <message>
        <source>On Linux this needs an X11 session, the accessibility bus (AT-SPI) and the XTEST extension. Log in to an X11 session with accessibility turned on, then open the panel again.</source>
        <translation>Unter Linux braucht das eine X11-Sitzung, den Bedienungshilfen-Bus (AT-SPI) und die XTEST-Erweiterung. Melde dich in einer X11-Sitzung mit eingeschalteten Bedienungshilfen an und öffne das Panel dann erneut.</translation>
    </message>
    <message>
        <source>Accessibility permission required. %1 %2</source>
        <translation>Zugriff auf die Bedienungshilfen erforderlich. %1 %2</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Suggestion: %1</source>
        <translation>Vorschlag: %1</translation>
    </message>
    <message>
        <source>Search or ask AI</source>
        <translation>Suchen oder KI fragen</translation>
    </message>
    <message>
        <source>Type to search the library, or press Return to ask the AI directly</source>
        <translation>Tippe, um die Bibliothek zu durchsuchen, oder drücke die Eingabetaste, um direkt die KI zu fragen</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <source>No matches. Press Return to ask the AI</source>
        <translation>Keine Treffer. Drücke die Eingabetaste, um die KI zu fragen</translation>
    </message>
    <message>
        <source>Press Return to ask the AI</source>
        <translation>Drücke die Eingabetaste, um die KI zu fragen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Result ready</source>
        <translation>Ergebnis bereit</translation>
    </message>
    <message>
        <source>Writing tools</source>
        <translation>Schreibwerkzeuge</translation>
    </message>
    <message>
        <source>Applies this writing tool to your text.</source>
        <translation>Wendet dieses Schreibwerkzeug auf deinen Text an.</translation>
    </message>
    <message>
        <source>My Selection</source>
        <translation>Meine Auswahl</translation>
    </message>
    <message>
        <source>Custom AI Prompts</source>
        <translation>Eigene KI-Prompts</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Strg+C</translation>
    </message>
    <message>
        <source>Insert at the cursor</source>
        <translation>Am Cursor einfügen</translation>
    </message>
    <message>
        <source>Ctrl+Return</source>
        <translation>Strg+Eingabe</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Strg+R</translation>
    </message>
    <message>
        <source>Quillmere, %1</source>
        <translation>Quillmere, %1</translation>
    </message>
    <message>
        <source>Pastes at the terminal&apos;s cursor</source>
        <translation>Fügt am Cursor des Terminals ein</translation>
    </message>
    <message>
        <source>Insert puts the result on the clipboard</source>
        <translation>Einfügen legt das Ergebnis in die Zwischenablage</translation>
    </message>
    <message>
        <source>Insert puts the result on the clipboard — paste it with %1</source>
        <translation>Einfügen legt das Ergebnis in die Zwischenablage – füge es mit %1 ein</translation>
    </message>
    <message>
        <source>The result is on the clipboard.</source>
        <translation>Das Ergebnis liegt in der Zwischenablage.</translation>
    </message>
    <message>
        <source>The result is on the clipboard — paste it with %1</source>
        <translation>Das Ergebnis liegt in der Zwischenablage – füge es mit %1 ein</translation>
    </message>
    <message>
        <source>The application did not take the paste. The result is on the clipboard.</source>
        <translation>Die Anwendung hat das Einfügen nicht angenommen. Das Ergebnis liegt in der Zwischenablage.</translation>
    </message>
    <message>
        <source>This needs an AI provider. Set one up for quillmere-server (see quillmere-server --help), then try again.</source>
        <translation>Dafür brauchst du einen KI-Anbieter. Richte einen für quillmere-server ein (siehe quillmere-server --help) und versuch es dann noch einmal.</translation>
    </message>
    <message>
        <source>On this computer</source>
        <translation>Auf diesem Computer</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Hinzugefügt</translation>
    </message>
    <message>
        <source>Corrected from “%1”</source>
        <translation>Korrigiert aus „%1“</translation>
    </message>
</context>
</TS>
