<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PageRules</name>
    <message numerus="yes">
        <source>Test passed for %n drive(s).</source>
        <translation>
            <numerusform>Test passed for %n drives.</numerusform>
            <numerusform>Test passed for %n drives.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScanListener</name>
    <message numerus="yes">
        <source>Scan ignored: %n characters is too long for a badge or a label.</source>
        <translation>
            <numerusform>Scan ignored: %n characters is too long for a badge or a label.</numerusform>
            <numerusform>Scan ignored: %n characters is too long for a badge or a label.</numerusform>
        </translation>
    </message>
</context>
</TS>
