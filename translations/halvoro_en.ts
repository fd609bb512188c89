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
</TS>
