<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>halvoro::DictionaryPaneView</name>
    <message numerus="yes">
        <source>%n terms — snapped to these exact spellings.</source>
        <translation>
            <numerusform>%n term — snapped to this exact spelling.</numerusform>
            <numerusform>%n terms — snapped to these exact spellings.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryPaneView</name>
    <message numerus="yes">
        <source>%n dictations</source>
        <translation>
            <numerusform>%n dictation</numerusform>
            <numerusform>%n dictations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryRowDelegate</name>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
</context>
</TS>
