<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FIRMDiagLogSaver</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n line</numerusform>
            <numerusform>%n lines</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>firmdiagtexts</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n line</numerusform>
            <numerusform>%n lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n read(s) found</source>
        <translation>
            <numerusform>%1 of %n read found</numerusform>
            <numerusform>%1 of %n reads found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Last %n read(s): %1 % found</source>
        <translation>
            <numerusform>Last read: %1 % found</numerusform>
            <numerusform>Last %n reads: %1 % found</numerusform>
        </translation>
    </message>
</context>
</TS>
