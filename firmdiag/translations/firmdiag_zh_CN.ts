<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FIRMDiagLogSaver</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Log saved to the USB drive: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write to the USB drive (%1: %2). </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log not saved: cannot make the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log not saved: %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log saved to %1 (%2); no VEVE drive with a QA folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log saved to %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogPanel</name>
    <message>
        <source>All lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFID results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Newest</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>firmdiagtexts</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No reads yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n read(s) found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Last %n read(s): %1 % found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oldest %1 dropped: the log keeps the newest %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>FirmwareDiag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tune Mode ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tune Mode OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
