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
</context>
</TS>
