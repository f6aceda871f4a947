<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FIRMDiagLogSaver</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n 行</numerusform>
        </translation>
    </message>
    <message>
        <source>Log saved to the USB drive: %1 (%2)</source>
        <translation>日志已保存到 U 盘：%1（%2）</translation>
    </message>
    <message>
        <source>Could not write to the USB drive (%1: %2). </source>
        <translation>无法写入 U 盘（%1：%2）。</translation>
    </message>
    <message>
        <source>Log not saved: cannot make the folder %1</source>
        <translation>日志未保存：无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>Log not saved: %1: %2</source>
        <translation>日志未保存：%1：%2</translation>
    </message>
    <message>
        <source>Log saved to %1 (%2); no VEVE drive with a QA folder</source>
        <translation>日志已保存到 %1（%2）；没有带 QA 文件夹的 VEVE U 盘</translation>
    </message>
    <message>
        <source>Log saved to %1 (%2)</source>
        <translation>日志已保存到 %1（%2）</translation>
    </message>
</context>
<context>
    <name>LogPanel</name>
    <message>
        <source>All lines</source>
        <translation>所有行</translation>
    </message>
    <message>
        <source>RFID results</source>
        <translation>RFID 结果</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Newest</source>
        <translation>最新</translation>
    </message>
</context>
<context>
    <name>firmdiagtexts</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n 行</numerusform>
        </translation>
    </message>
    <message>
        <source>No reads yet</source>
        <translation>尚无读取</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n read(s) found</source>
        <translation>
            <numerusform>%n 次读取中找到 %1 次</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Last %n read(s): %1 % found</source>
        <translation>
            <numerusform>最近 %n 次读取：找到 %1 %</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 hidden</source>
        <translation>已隐藏 %1</translation>
    </message>
    <message>
        <source>Oldest %1 dropped: the log keeps the newest %2</source>
        <translation>已丢弃最早的 %1：日志保留最新的 %2 行</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tune Mode ON</source>
        <translation>调谐模式 开</translation>
    </message>
    <message>
        <source>Tune Mode OFF</source>
        <translation>调谐模式 关</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>保存日志</translation>
    </message>
</context>
</TS>
