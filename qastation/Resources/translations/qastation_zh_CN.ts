<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ApplicationHeader</name>
    <message>
        <source>Comm Port</source>
        <translation>通信端口</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>SET</source>
        <comment>send the value to the printer</comment>
        <translation>设置</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>UNSHIP</source>
        <translation>取消出货</translation>
    </message>
</context>
<context>
    <name>CalibrationSection</name>
    <message>
        <source>Ribbon Sensor</source>
        <translation>色带传感器</translation>
    </message>
    <message>
        <source>Press to calibrate the ribbon sensor. Use if errors 32, 33, 34, or 35 show repeatedly</source>
        <translation>按下以校准色带传感器。当错误 32、33、34 或 35 反复出现时使用</translation>
    </message>
    <message>
        <source>Calibrate Sensor</source>
        <translation>校准传感器</translation>
    </message>
    <message>
        <source>Supply Sensor</source>
        <translation>耗材传感器</translation>
    </message>
    <message>
        <source>Press to calibrate the supply sensor. Use if errors 2 or 3 show repeatedly</source>
        <translation>按下以校准耗材传感器。当错误 2 或 3 反复出现时使用</translation>
    </message>
    <message>
        <source>Reset Supply Sensor</source>
        <translation>重置耗材传感器</translation>
    </message>
    <message>
        <source>Press to reset the supply sensor to its default values</source>
        <translation>按下以将耗材传感器恢复为默认值</translation>
    </message>
    <message>
        <source>Reset Sensor</source>
        <translation>重置传感器</translation>
    </message>
</context>
<context>
    <name>ChecklistSection</name>
    <message>
        <source>Head Offsets</source>
        <translation>打印头偏移</translation>
    </message>
    <message>
        <source>Horiz. Offsets</source>
        <translation>水平偏移</translation>
    </message>
    <message>
        <source>Cutter Offsets</source>
        <translation>切刀偏移</translation>
    </message>
    <message>
        <source>Head Darkness</source>
        <translation>打印头浓度</translation>
    </message>
    <message>
        <source>USB Drive Test</source>
        <translation>U 盘测试</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation>以太网测试</translation>
    </message>
</context>
<context>
    <name>CutterOffsetsSection</name>
    <message>
        <source>Continuous Offset</source>
        <translation>连续纸偏移</translation>
    </message>
    <message>
        <source>Head 1</source>
        <comment>print head</comment>
        <translation>打印头 1</translation>
    </message>
    <message>
        <source>Head 2</source>
        <comment>print head</comment>
        <translation>打印头 2</translation>
    </message>
    <message>
        <source>Black Mark Offset</source>
        <translation>黑标偏移</translation>
    </message>
    <message>
        <source>Notched Offset</source>
        <translation>缺口纸偏移</translation>
    </message>
</context>
<context>
    <name>CutterTestDialog</name>
    <message>
        <source>Cutter Cycle and Trim Test</source>
        <translation>切刀循环与裁切测试</translation>
    </message>
    <message>
        <source># Of Cycles</source>
        <translation>循环次数</translation>
    </message>
    <message>
        <source>Cycle Cutter</source>
        <translation>循环切刀</translation>
    </message>
    <message>
        <source># Of Trims</source>
        <translation>裁切次数</translation>
    </message>
    <message>
        <source>Trim</source>
        <extracomment>Button: prints trim labels, each cut off by the cutter.</extracomment>
        <translation>裁切</translation>
    </message>
</context>
<context>
    <name>DarknessSection</name>
    <message>
        <source>Head Darkness (Values from -3 to 3 Only)</source>
        <translation>打印头浓度（仅限 -3 到 3）</translation>
    </message>
    <message>
        <source>Head 1</source>
        <comment>print head</comment>
        <translation>打印头 1</translation>
    </message>
    <message>
        <source>Head 2</source>
        <comment>print head</comment>
        <translation>打印头 2</translation>
    </message>
</context>
<context>
    <name>DiagnosticsSection</name>
    <message>
        <source>Engage Solenoid 1</source>
        <translation>吸合电磁阀 1</translation>
    </message>
    <message>
        <source>Engage Solenoid 2</source>
        <translation>吸合电磁阀 2</translation>
    </message>
    <message>
        <source>Cycle Cutter Test</source>
        <translation>切刀循环测试</translation>
    </message>
    <message>
        <source>Use the application on machine to perform diagnostics</source>
        <translation>请在本机上使用应用进行诊断</translation>
    </message>
    <message>
        <source>Press to open dialog for cutter test. Printer lid needs to be closed for cutter to cycle</source>
        <translation>按下以打开切刀测试对话框。打印机盖须关闭，切刀才能循环</translation>
    </message>
</context>
<context>
    <name>DialogRules</name>
    <message>
        <source>The cutter cover is open: close it and cycle again</source>
        <translation>切刀盖已打开：请关闭后重新循环</translation>
    </message>
    <message>
        <source>The co-processor did not take the cutter cycle: check the printer and cycle again</source>
        <translation>协处理器未接受切刀循环：请检查打印机后重新循环</translation>
    </message>
</context>
<context>
    <name>EthernetDialog</name>
    <message>
        <source>Test Ethernet Printing</source>
        <translation>测试以太网打印</translation>
    </message>
    <message>
        <source>START</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Make sure you have one of the following print drivers installed under Printers and Scanners</source>
        <translation>请确认已在“打印机和扫描仪”中安装以下打印驱动之一</translation>
    </message>
    <message>
        <source>Sending print through ethernet. Please Wait.</source>
        <translation>正在通过以太网发送打印，请稍候。</translation>
    </message>
    <message>
        <source>Setting up network settings on printer please wait... 
(Can take up to 30 seconds)</source>
        <translation>正在设置打印机网络，请稍候…
（最多可能需要 30 秒）</translation>
    </message>
    <message>
        <source>The Ethernet test label could not be drawn; nothing was printed.</source>
        <translation>无法生成以太网测试标签；未打印任何内容。</translation>
    </message>
    <message>
        <source>The printer did not come up at %1. Check its network cable, then press START to try again.</source>
        <translation>打印机未在 %1 上线。请检查网线，然后按“开始”重试。</translation>
    </message>
</context>
<context>
    <name>HeadOffsetsSection</name>
    <message>
        <source>Head Offsets</source>
        <translation>打印头偏移</translation>
    </message>
    <message>
        <source>Start to Head 1</source>
        <translation>起点到打印头 1</translation>
    </message>
    <message>
        <source>Head 1 to Head 2</source>
        <translation>打印头 1 到打印头 2</translation>
    </message>
    <message>
        <source>Horizontal Offsets</source>
        <translation>水平偏移</translation>
    </message>
    <message>
        <source>Head 1</source>
        <comment>print head</comment>
        <translation>打印头 1</translation>
    </message>
    <message>
        <source>Head 2</source>
        <comment>print head</comment>
        <translation>打印头 2</translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>打印测试页</translation>
    </message>
</context>
<context>
    <name>InformationBand</name>
    <message>
        <source>Current Version :</source>
        <translation>当前版本：</translation>
    </message>
    <message>
        <source>Latest Version :</source>
        <translation>最新版本：</translation>
    </message>
    <message>
        <source>Firmware Version :</source>
        <translation>固件版本：</translation>
    </message>
    <message>
        <source>Printer Mileage :</source>
        <translation>打印机里程：</translation>
    </message>
    <message>
        <source>Printer Status :</source>
        <translation>打印机状态：</translation>
    </message>
    <message>
        <source>TRIM LABEL</source>
        <translation>裁切标签</translation>
    </message>
    <message>
        <source>Clear Errors</source>
        <translation>清除错误</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>开始更新</translation>
    </message>
    <message>
        <source>LOAD DEFAULTS</source>
        <translation>加载默认值</translation>
    </message>
    <message>
        <source>Get Version</source>
        <translation>获取版本</translation>
    </message>
    <message>
        <source>Printer Not Connected</source>
        <translation>打印机未连接</translation>
    </message>
</context>
<context>
    <name>LabelScanCheck</name>
    <message>
        <source>The label reads %1; the printer has no serial number yet.</source>
        <translation>标签为 %1；打印机尚无序列号。</translation>
    </message>
    <message>
        <source>The label reads %1, but this printer&apos;s serial number is %2.</source>
        <translation>标签为 %1，但本打印机的序列号是 %2。</translation>
    </message>
    <message>
        <source>%1 is not a serial number.</source>
        <translation>%1 不是序列号。</translation>
    </message>
    <message>
        <source>Label %1 not checked: no printer is connected.</source>
        <translation>标签 %1 未检查：未连接打印机。</translation>
    </message>
    <message>
        <source>Label %1: the printer has no serial number yet. Press SET to give it this one.</source>
        <translation>标签 %1：打印机尚无序列号。按“设置”将此序列号写入打印机。</translation>
    </message>
    <message>
        <source>Label %1 matches this printer.</source>
        <translation>标签 %1 与本打印机一致。</translation>
    </message>
</context>
<context>
    <name>MachineQA</name>
    <message>
        <source>The printer is not connected: the trim label was not sent to it.
Try again once the band shows the printer&apos;s status.</source>
        <translation>打印机未连接：裁切标签未发送。
待信息栏显示打印机状态后再试。</translation>
    </message>
    <message>
        <source>The printer is not connected: the test page was not sent to it.
Try again once the band shows the printer&apos;s status.</source>
        <translation>打印机未连接：测试页未发送。
待信息栏显示打印机状态后再试。</translation>
    </message>
</context>
<context>
    <name>MainDialog</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>MainMenuBar</name>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>MaintenanceDialog</name>
    <message>
        <source>CLOSE</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>MiscGroupBox</name>
    <message>
        <source>Begin Test</source>
        <translation>开始测试</translation>
    </message>
    <message>
        <source>Test Passed</source>
        <translation>测试通过</translation>
    </message>
    <message>
        <source>Test Failed</source>
        <translation>测试失败</translation>
    </message>
</context>
<context>
    <name>MiscSection</name>
    <message>
        <source>Ethernet Test</source>
        <translation>以太网测试</translation>
    </message>
    <message>
        <source>Begin Test</source>
        <translation>开始测试</translation>
    </message>
    <message>
        <source>Workstation Only</source>
        <translation>仅限工作站</translation>
    </message>
    <message>
        <source>Cutter Cover Test</source>
        <translation>切刀盖测试</translation>
    </message>
    <message>
        <source>Press to begin checking the cutter cover. The button will turn green or red depending on the state of the switch. Press the button again to end the test.</source>
        <translation>按下开始检查切刀盖。按钮会根据开关状态变为绿色或红色。再次按下按钮结束测试。</translation>
    </message>
</context>
<context>
    <name>OffsetValueSetter</name>
    <message>
        <source>SET</source>
        <comment>send the value to the printer</comment>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>OperatorBadge</name>
    <message>
        <source>Sign out %1?</source>
        <translation>注销 %1？</translation>
    </message>
    <message>
        <source>SIGN OUT</source>
        <translation>注销</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>OperatorRules</name>
    <message>
        <source>UNSHIP</source>
        <translation>取消出货</translation>
    </message>
    <message>
        <source>MILITARY SHIP</source>
        <translation>军用出货</translation>
    </message>
    <message>
        <source>SHIP</source>
        <translation>出货</translation>
    </message>
    <message>
        <source>Scan your badge to %1.</source>
        <translation>请扫描工牌以执行“%1”。</translation>
    </message>
    <message>
        <source>Scan ignored: neither a badge nor a serial number.</source>
        <translation>已忽略扫描：既不是工牌也不是序列号。</translation>
    </message>
    <message>
        <source>No operator</source>
        <translation>无操作员</translation>
    </message>
    <message>
        <source>Operator (tap to sign out)</source>
        <translation>操作员（点按注销）</translation>
    </message>
    <message>
        <source>Scan your badge to ship</source>
        <translation>请扫描工牌以出货</translation>
    </message>
    <message>
        <source>Scan your badge</source>
        <translation>请扫描工牌</translation>
    </message>
</context>
<context>
    <name>OperatorScans</name>
    <message>
        <source>Operator badge</source>
        <translation>操作员工牌</translation>
    </message>
    <message>
        <source>Label does not match</source>
        <translation>标签不匹配</translation>
    </message>
</context>
<context>
    <name>OperatorSession</name>
    <message>
        <source>%1 is not a badge.</source>
        <translation>%1 不是工牌。</translation>
    </message>
    <message>
        <source>Badge %1 refused: %2.</source>
        <translation>工牌 %1 被拒绝：%2。</translation>
    </message>
    <message>
        <source>Badge %1 is not in the operators file.</source>
        <translation>工牌 %1 不在操作员文件中。</translation>
    </message>
    <message>
        <source>Signed in: %1</source>
        <translation>已登录：%1</translation>
    </message>
    <message>
        <source>Signed in: %1 (in place of %2)</source>
        <translation>已登录：%1（替换 %2）</translation>
    </message>
    <message>
        <source>%1 was signed out after %2 minute(s) without a touch.</source>
        <translation>%1 在 %2 分钟无操作后已自动注销。</translation>
    </message>
    <message>
        <source>%1 was signed out: %2</source>
        <translation>%1 已注销：%2</translation>
    </message>
</context>
<context>
    <name>PageMain</name>
    <message>
        <source>Head Offsets</source>
        <translation>打印头偏移</translation>
    </message>
    <message>
        <source>Cutter Offsets</source>
        <translation>切刀偏移</translation>
    </message>
    <message>
        <source>Darkness</source>
        <translation>浓度</translation>
    </message>
    <message>
        <source>USB Tests</source>
        <translation>USB 测试</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>诊断</translation>
    </message>
    <message>
        <source>Misc.</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>QA Checklist</source>
        <translation>QA 检查表</translation>
    </message>
    <message>
        <source>Alignment Complete</source>
        <translation>对齐完成</translation>
    </message>
    <message>
        <source>Offset Complete</source>
        <translation>偏移完成</translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>打印测试页</translation>
    </message>
    <message>
        <source>Cutter Tests Complete</source>
        <translation>切刀测试完成</translation>
    </message>
    <message>
        <source>Darkness Test Complete</source>
        <translation>浓度测试完成</translation>
    </message>
</context>
<context>
    <name>PageRules</name>
    <message>
        <source>%1 Meters</source>
        <translation>%1 米</translation>
    </message>
    <message>
        <source>Tests Passed</source>
        <translation>测试通过</translation>
    </message>
    <message>
        <source>All drives checked succsessfully</source>
        <translation>所有 U 盘均检查成功</translation>
    </message>
    <message numerus="yes">
        <source>Test passed for %n drive(s).</source>
        <translation>
            <numerusform>%n 个 U 盘测试通过。</numerusform>
        </translation>
    </message>
    <message>
        <source>Tests Failed</source>
        <translation>测试失败</translation>
    </message>
    <message>
        <source>Tests Failed, zero drives could be checked successfully or none were plugged in. Press the button again to retry the test.</source>
        <translation>测试失败：没有 U 盘检查成功，或未插入 U 盘。再次按下按钮重试。</translation>
    </message>
    <message>
        <source>Test Passed</source>
        <translation>测试通过</translation>
    </message>
    <message>
        <source>Test Passed for this port, Press the button again to restart the test or test again with another port.</source>
        <translation>此端口测试通过。再次按下按钮重新测试，或换一个端口测试。</translation>
    </message>
    <message>
        <source>Test Failed</source>
        <translation>测试失败</translation>
    </message>
    <message>
        <source>Test Failed, Press button again to retry the test.</source>
        <translation>测试失败。再次按下按钮重试。</translation>
    </message>
    <message>
        <source>Press to disengage solenoid %1</source>
        <translation>按下以释放电磁阀 %1</translation>
    </message>
    <message>
        <source>Press to engage solenoid %1</source>
        <translation>按下以吸合电磁阀 %1</translation>
    </message>
    <message>
        <source>Disengage</source>
        <extracomment>Buttons that pull in or release a solenoid.</extracomment>
        <translation>释放</translation>
    </message>
    <message>
        <source>Engage</source>
        <translation>吸合</translation>
    </message>
    <message>
        <source>Begin Test</source>
        <translation>开始测试</translation>
    </message>
    <message>
        <source>Switch Disengaged</source>
        <translation>开关断开</translation>
    </message>
    <message>
        <source>Switch Engaged</source>
        <translation>开关闭合</translation>
    </message>
    <message>
        <source>STOP TUNE</source>
        <translation>停止调谐</translation>
    </message>
    <message>
        <source>Tune Antenna</source>
        <translation>调谐天线</translation>
    </message>
    <message>
        <source>UNSHIP</source>
        <extracomment>Button that sends the unit&apos;s ship mark to the printer (a verb).</extracomment>
        <translation>取消出货</translation>
    </message>
    <message>
        <source>SHIP</source>
        <translation>出货</translation>
    </message>
    <message>
        <source>MILITARY SHIP</source>
        <translation>军用出货</translation>
    </message>
    <message>
        <source>NOTICE: Please wait 15 seconds after shipping to restart printer. Not waiting may cause the printer to end up unshipped after reboot.
Shipping the unit will prevent further QA and communication upon restart
Click OK to confirm shipping of the unit.</source>
        <translation>注意：出货后请等待 15 秒再重启打印机。否则重启后打印机可能仍为未出货状态。
出货后，重启时将无法再进行 QA 和通信
点击“确定”确认该设备出货。</translation>
    </message>
    <message>
        <source>This test runs from the Machine QA application on a workstation connected to the printer by Ethernet. It cannot be run on the machine.</source>
        <translation>此测试需在通过以太网连接打印机的工作站上，从 Machine QA 应用运行，无法在本机上运行。</translation>
    </message>
    <message>
        <source>Make sure you have the %1 print driver installed under Printers and Scanners.</source>
        <translation>请确认已在“打印机和扫描仪”中安装 %1 打印驱动。</translation>
    </message>
</context>
<context>
    <name>PageZepraMardel</name>
    <message>
        <source>Head Offsets</source>
        <translation>打印头偏移</translation>
    </message>
    <message>
        <source>Darkness</source>
        <translation>浓度</translation>
    </message>
    <message>
        <source>Misc.</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>QA Checklist</source>
        <translation>QA 检查表</translation>
    </message>
    <message>
        <source>Continuous Offset</source>
        <translation>连续纸偏移</translation>
    </message>
    <message>
        <source>BackStop</source>
        <translation>后挡</translation>
    </message>
    <message>
        <source>Horizontal Offset</source>
        <translation>水平偏移</translation>
    </message>
    <message>
        <source>Black Mark Offset</source>
        <translation>黑标偏移</translation>
    </message>
    <message>
        <source>Notched Offset</source>
        <translation>缺口纸偏移</translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>打印测试页</translation>
    </message>
    <message>
        <source>Cutter Offsets Complete</source>
        <translation>切刀偏移完成</translation>
    </message>
    <message>
        <source>Heat Offset (Values from -3 to 3 Only)</source>
        <translation>加热偏移（仅限 -3 到 3）</translation>
    </message>
    <message>
        <source>Heat Offset</source>
        <translation>加热偏移</translation>
    </message>
    <message>
        <source>Darkness Test Complete</source>
        <translation>浓度测试完成</translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation>以太网测试</translation>
    </message>
    <message>
        <source>Begin Test</source>
        <translation>开始测试</translation>
    </message>
    <message>
        <source>Workstation Only</source>
        <translation>仅限工作站</translation>
    </message>
    <message>
        <source>Tune Antenna</source>
        <translation>调谐天线</translation>
    </message>
    <message>
        <source>Begin test to tune the antenna on the machine.</source>
        <translation>开始测试以调谐本机天线。</translation>
    </message>
    <message>
        <source>Cycle Cutter</source>
        <translation>循环切刀</translation>
    </message>
    <message>
        <source>Cutter Offsets</source>
        <translation>切刀偏移</translation>
    </message>
    <message>
        <source>Darkness Test</source>
        <translation>浓度测试</translation>
    </message>
    <message>
        <source>Antenna Tune</source>
        <translation>天线调谐</translation>
    </message>
    <message>
        <source>Use the application on machine to perform diagnostics</source>
        <translation>请在本机上使用应用进行诊断</translation>
    </message>
    <message>
        <source>BEFORE cycling cutter perform a trim label to prep the cutter. Remove ribbon before cycling to prevent jamming. Press the button to open the dialog.</source>
        <translation>循环切刀之前，请先打印一张裁切标签以准备切刀。循环前请取下色带以防卡纸。按下按钮打开对话框。</translation>
    </message>
</context>
<context>
    <name>PendingShip</name>
    <message>
        <source>a JSON array</source>
        <translation>一个 JSON 数组</translation>
    </message>
    <message>
        <source>JSON that is not an object</source>
        <translation>不是对象的 JSON</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>%1 would be %2 bytes, more than the %3 kept</source>
        <translation>%1 将有 %2 字节，超过可保存的 %3 字节</translation>
    </message>
    <message>
        <source>it cannot be examined (%1)</source>
        <translation>无法检查（%1）</translation>
    </message>
    <message>
        <source>it is a symbolic link, not a file</source>
        <translation>它是符号链接，不是文件</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>它是文件夹，不是文件</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <source>it cannot be opened (%1)</source>
        <translation>无法打开（%1）</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>无法读取（%1）</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>大于 %1 字节</translation>
    </message>
    <message>
        <source>it is not JSON (%1 at byte %2)</source>
        <translation>不是 JSON（第 %2 字节处：%1）</translation>
    </message>
    <message>
        <source>it holds %1, not a pending ship</source>
        <translation>其内容是%1，不是待确认的出货</translation>
    </message>
    <message>
        <source>its kind is not ship, military ship or unship</source>
        <translation>其类型不是出货、军用出货或取消出货</translation>
    </message>
    <message>
        <source>its ship mark does not match its kind</source>
        <translation>其出货标记与类型不符</translation>
    </message>
    <message>
        <source>it has no record id</source>
        <translation>没有记录编号</translation>
    </message>
    <message>
        <source>it does not say which unit it was for</source>
        <translation>未注明是哪台设备的</translation>
    </message>
    <message>
        <source>its %1 is not an object</source>
        <translation>其 %1 不是对象</translation>
    </message>
    <message>
        <source>it does not say when it was requested</source>
        <translation>未注明请求时间</translation>
    </message>
    <message>
        <source>it was requested at %1, more than an hour ago</source>
        <translation>请求时间为 %1，已超过一小时</translation>
    </message>
    <message>
        <source>it was requested at %1, later than now</source>
        <translation>请求时间为 %1，晚于当前时间</translation>
    </message>
</context>
<context>
    <name>PrintTestPageDialog</name>
    <message>
        <source>Print Test Pages:</source>
        <translation>打印测试页：</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>打印机</translation>
    </message>
    <message>
        <source># Of Copies</source>
        <translation>份数</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Overprint: </source>
        <translation>叠印：</translation>
    </message>
    <message>
        <source>Use Heat 3: </source>
        <translation>使用加热 3：</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Continuous Test Print</source>
        <translation>连续纸测试打印</translation>
    </message>
    <message>
        <source>Darkness Test Print</source>
        <translation>浓度测试打印</translation>
    </message>
    <message>
        <source>Black Mark Test Print</source>
        <translation>黑标测试打印</translation>
    </message>
    <message>
        <source>Notched Test Print</source>
        <translation>缺口纸测试打印</translation>
    </message>
    <message>
        <source>Head 2 Head Test Print</source>
        <translation>打印头对打印头测试打印</translation>
    </message>
    <message>
        <source>Head Alignment Test Print</source>
        <translation>打印头对齐测试打印</translation>
    </message>
    <message>
        <source>Head 1 to Cut Test Print</source>
        <translation>打印头 1 到切刀测试打印</translation>
    </message>
    <message>
        <source>Head 1 2in Print</source>
        <translation>打印头 1 两英寸打印</translation>
    </message>
    <message>
        <source>Head 2 2in Print</source>
        <translation>打印头 2 两英寸打印</translation>
    </message>
    <message>
        <source>Trim</source>
        <extracomment>A test page to print: the trim label, cut off by the cutter.</extracomment>
        <translation>裁切</translation>
    </message>
</context>
<context>
    <name>ProgressBarDialog</name>
    <message>
        <source>Update Progress</source>
        <translation>更新进度</translation>
    </message>
</context>
<context>
    <name>QARecorder</name>
    <message>
        <source>No QA record was written: &quot;%1&quot; is not a kind of record.</source>
        <translation>未写入 QA 记录：“%1”不是记录类型。</translation>
    </message>
    <message>
        <source>No QA record was written: the checklist entry &quot;%1&quot; is not untouched, passed or failed.</source>
        <translation>未写入 QA 记录：检查表条目“%1”既不是未操作，也不是通过或失败。</translation>
    </message>
    <message>
        <source>The unship was still sent to the printer.</source>
        <translation>取消出货仍已发送到打印机。</translation>
    </message>
    <message>
        <source>The military ship was still sent to the printer.</source>
        <translation>军用出货仍已发送到打印机。</translation>
    </message>
    <message>
        <source>The ship was still sent to the printer.</source>
        <translation>出货仍已发送到打印机。</translation>
    </message>
    <message>
        <source>this unit</source>
        <translation>本设备</translation>
    </message>
    <message>
        <source>unit %1</source>
        <translation>设备 %1</translation>
    </message>
    <message>
        <source>The QA record of %1 could not be saved on this station (%2): %3.</source>
        <translation>%1 的 QA 记录无法保存在本工作站（%2）：%3。</translation>
    </message>
    <message>
        <source>It was sent to the records server.</source>
        <translation>已发送到记录服务器。</translation>
    </message>
    <message>
        <source>The QA record of %1 could not be sent to the records server: %2. It is kept on this station and sent with the next record.</source>
        <translation>%1 的 QA 记录无法发送到记录服务器：%2。记录保留在本工作站，随下一条记录一起发送。</translation>
    </message>
    <message>
        <source>It could not be sent to the records server either: %1.</source>
        <translation>也无法发送到记录服务器：%1。</translation>
    </message>
    <message>
        <source>The record is held in memory and tried again with the next one; it is lost if the station is closed first.</source>
        <translation>记录暂存于内存，随下一条记录重试；如果先关闭工作站，该记录将丢失。</translation>
    </message>
    <message>
        <source>The copy of the QA record on the USB drive (%1) could not be written: %2.</source>
        <translation>无法在 U 盘上写入 QA 记录副本（%1）：%2。</translation>
    </message>
    <message>
        <source>The unship was not sent to the printer: the station could not keep it on disk first (%1).</source>
        <translation>取消出货未发送到打印机：工作站未能先将其保存到磁盘（%1）。</translation>
    </message>
    <message>
        <source>The military ship was not sent to the printer: the station could not keep it on disk first (%1).</source>
        <translation>军用出货未发送到打印机：工作站未能先将其保存到磁盘（%1）。</translation>
    </message>
    <message>
        <source>The ship was not sent to the printer: the station could not keep it on disk first (%1).</source>
        <translation>出货未发送到打印机：工作站未能先将其保存到磁盘（%1）。</translation>
    </message>
    <message>
        <source>The printer now reports serial %1; the unship requested for %2 was not recorded</source>
        <translation>打印机现在报告的序列号为 %1；为 %2 请求的取消出货未被记录</translation>
    </message>
    <message>
        <source>The printer now reports serial %1; the military ship requested for %2 was not recorded</source>
        <translation>打印机现在报告的序列号为 %1；为 %2 请求的军用出货未被记录</translation>
    </message>
    <message>
        <source>The printer now reports serial %1; the ship requested for %2 was not recorded</source>
        <translation>打印机现在报告的序列号为 %1；为 %2 请求的出货未被记录</translation>
    </message>
    <message>
        <source>A ship kept on this station from an earlier run was not taken: %1.</source>
        <translation>未采用本工作站上次运行时保存的出货：%1。</translation>
    </message>
    <message>
        <source>It could not be set aside (%1).</source>
        <translation>无法将其移到一旁（%1）。</translation>
    </message>
    <message>
        <source>It was set aside as %1; nothing was recorded for it.</source>
        <translation>已将其另存为 %1；未为其写入任何记录。</translation>
    </message>
    <message>
        <source>The printer confirmed a %1 that was not taken: %2.</source>
        <translation>打印机确认了一个未被采用的%1：%2。</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <extracomment>A dialog&apos;s confirming button; the ship notice asks to click it by this name.</extracomment>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
</context>
<context>
    <name>ScanListener</name>
    <message numerus="yes">
        <source>Scan ignored: %n characters is too long for a badge or a label.</source>
        <translation>
            <numerusform>已忽略扫描：%n 个字符，对工牌或标签而言过长。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SerialCommunication</name>
    <message>
        <source>Another application is using the device.</source>
        <translation>另一个应用正在使用该设备。</translation>
    </message>
    <message>
        <source>Cannot find device, is it plugged in? 
(Ensure unit is unshipped, unplug/replug USB and reboot if this continues to happen)</source>
        <translation>找不到设备，是否已插入？
（请确认设备未出货；若问题持续，请拔插 USB 并重启）</translation>
    </message>
    <message>
        <source>No printer port is chosen.
Choose the printer&apos;s port under Comm Port first, then press Connect (plug the printer in if its port is not listed).</source>
        <translation>未选择打印机端口。
请先在“通信端口”中选择打印机的端口，然后按“连接”（如果端口未列出，请插入打印机）。</translation>
    </message>
    <message>
        <source>a NUL</source>
        <translation>NUL 字符</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>制表符</translation>
    </message>
    <message>
        <source>a line feed</source>
        <translation>换行符</translation>
    </message>
    <message>
        <source>a carriage return</source>
        <translation>回车符</translation>
    </message>
    <message>
        <source>the control character U+%1</source>
        <translation>控制字符 U+%1</translation>
    </message>
    <message>
        <source>it is %1 characters long, and the printer takes at most %2</source>
        <translation>长度为 %1 个字符，而打印机最多接受 %2 个</translation>
    </message>
    <message>
        <source>it holds &quot;^&quot;, which would start a request of its own</source>
        <translation>包含“^”，会开始一条新的请求</translation>
    </message>
    <message>
        <source>it holds &quot;,&quot;, which would end the value early</source>
        <translation>包含“,”，会提前结束该值</translation>
    </message>
    <message>
        <source>it holds %1, which the printer&apos;s messages cannot carry</source>
        <translation>包含%1，打印机消息无法传送</translation>
    </message>
    <message>
        <source>it holds the invisible character U+%1, which the printer&apos;s values must not carry</source>
        <translation>包含不可见字符 U+%1，打印机的值中不允许出现</translation>
    </message>
    <message>
        <source>No connection to the printer&apos;s serial daemon qaseriald (%1).
Requests do not reach the printer until it runs again.</source>
        <translation>无法连接打印机串口服务 qaseriald（%1）。
在其恢复运行之前，请求无法送达打印机。</translation>
    </message>
    <message>
        <source>Message Setter Type [%1] Unsupported.</source>
        <translation>不支持的设置消息类型 [%1]。</translation>
    </message>
    <message>
        <source>Setter message is missing variable name or value.</source>
        <translation>设置消息缺少变量名或值。</translation>
    </message>
    <message>
        <source>The value for %1 was not sent to the printer: %2.</source>
        <translation>%1 的值未发送到打印机：%2。</translation>
    </message>
    <message>
        <source>The printer is not connected: nothing was sent to it.
Try again once the band shows the printer&apos;s status.</source>
        <translation>打印机未连接：未发送任何内容。
待信息栏显示打印机状态后再试。</translation>
    </message>
    <message>
        <source>Message Getter Type [%1] Unsupported.</source>
        <translation>不支持的查询消息类型 [%1]。</translation>
    </message>
    <message>
        <source>Lost Connection to device, please try reconnecting.</source>
        <translation>与设备的连接已断开，请尝试重新连接。</translation>
    </message>
</context>
<context>
    <name>SettingsFileDialog</name>
    <message>
        <source>Please choose a file</source>
        <translation>请选择文件</translation>
    </message>
</context>
<context>
    <name>SettingsMain</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Change how the VA Vuv tool selects its updates for downloading and/or installing.</source>
        <translation>更改 VA Vuv 工具选择下载和/或安装更新的方式。</translation>
    </message>
    <message>
        <source>Enter update base URL</source>
        <translation>输入更新基础 URL</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>示例：%1</translation>
    </message>
    <message>
        <source>Enter Absolute Path</source>
        <translation>输入绝对路径</translation>
    </message>
    <message>
        <source>Example: C:/Users/qatech/Downloads/ZepraMax_Update_2.2.2.tar.xz</source>
        <translation>示例：C:/Users/qatech/Downloads/ZepraMax_Update_2.2.2.tar.xz</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
</context>
<context>
    <name>ShipBar</name>
    <message>
        <source>Wait 15 Seconds after shipping/unshipping to power off printer</source>
        <translation>出货或取消出货后，请等待 15 秒再关闭打印机</translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>打印测试页</translation>
    </message>
    <message>
        <source>Reset List</source>
        <translation>重置列表</translation>
    </message>
</context>
<context>
    <name>ShipConfirmation</name>
    <message>
        <source>Not passed on the QA checklist:</source>
        <translation>QA 检查表中未通过的项目：</translation>
    </message>
    <message>
        <source>%1 (failed)</source>
        <translation>%1（失败）</translation>
    </message>
    <message>
        <source>Edited but not sent to the printer:</source>
        <translation>已编辑但未发送到打印机：</translation>
    </message>
    <message>
        <source>%1: %2 on screen, the printer has %3</source>
        <translation>%1：屏幕上为 %2，打印机中为 %3</translation>
    </message>
    <message>
        <source>“Use Heat 3” is still on: darkness %1 instead of the saved %2</source>
        <translation>“使用加热 3”仍处于开启状态：浓度为 %1，而不是已保存的 %2</translation>
    </message>
</context>
<context>
    <name>ShipWaitRules</name>
    <message>
        <source>Waiting for the printer to confirm the unship…</source>
        <translation>正在等待打印机确认取消出货…</translation>
    </message>
    <message>
        <source>Waiting for the printer to confirm the military ship…</source>
        <translation>正在等待打印机确认军用出货…</translation>
    </message>
    <message>
        <source>Waiting for the printer to confirm the ship…</source>
        <translation>正在等待打印机确认出货…</translation>
    </message>
    <message>
        <source>The printer did not confirm the unship: nothing was recorded.
The page shows the printer&apos;s state as it last reported it. If the printer reports the unship later, the record is written then.</source>
        <translation>打印机未确认取消出货：未记录任何内容。
页面显示的是打印机最后一次报告的状态。如果打印机稍后报告取消出货，届时将写入记录。</translation>
    </message>
    <message>
        <source>The printer did not confirm the military ship: nothing was recorded.
The page shows the printer&apos;s state as it last reported it. If the printer reports the military ship later, the record is written then.</source>
        <translation>打印机未确认军用出货：未记录任何内容。
页面显示的是打印机最后一次报告的状态。如果打印机稍后报告军用出货，届时将写入记录。</translation>
    </message>
    <message>
        <source>The printer did not confirm the ship: nothing was recorded.
The page shows the printer&apos;s state as it last reported it. If the printer reports the ship later, the record is written then.</source>
        <translation>打印机未确认出货：未记录任何内容。
页面显示的是打印机最后一次报告的状态。如果打印机稍后报告出货，届时将写入记录。</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>未确认</translation>
    </message>
    <message>
        <source>Waiting for the printer</source>
        <translation>正在等待打印机</translation>
    </message>
</context>
<context>
    <name>UnsetWarningDialog</name>
    <message>
        <source>Warning:</source>
        <translation>警告：</translation>
    </message>
    <message>
        <source>Some offsets were left unset. These may want to be set before printing.</source>
        <translation>部分偏移尚未设置。建议在打印前设置。</translation>
    </message>
</context>
<context>
    <name>UnshipDialog</name>
    <message>
        <source>Unship Printer</source>
        <translation>打印机取消出货</translation>
    </message>
    <message>
        <source>UNSHIP</source>
        <translation>取消出货</translation>
    </message>
    <message>
        <source>Select a printer by serial number in the drop down below.
Once you unship, do the following
</source>
        <translation>请在下方下拉列表中按序列号选择打印机。
取消出货后，请执行以下操作
</translation>
    </message>
    <message>
        <source>	▪ Power off the printer
	▪ Remove any MAX printer from Printers &amp; Scanners
	▪ Power on the printer
</source>
        <translation>	▪ 关闭打印机
	▪ 从“打印机和扫描仪”中删除所有 MAX 打印机
	▪ 打开打印机
</translation>
    </message>
    <message>
        <source>SerialNumber</source>
        <translation>序列号</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Send Update To Printer ?</source>
        <translation>向打印机发送更新？</translation>
    </message>
    <message>
        <source>START</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Selecting START will download and/or install the following update.</source>
        <translation>选择“开始”将下载和/或安装以下更新。</translation>
    </message>
</context>
<context>
    <name>UsbTestsSection</name>
    <message>
        <source>USB Drive Test</source>
        <translation>U 盘测试</translation>
    </message>
    <message>
        <source>USB Wrapback Test</source>
        <translation>USB 回环测试</translation>
    </message>
    <message>
        <source>You will need 3 USB Drives, one in the back port not used for WiFi and the other two drives in the front ports. The drives must be named “VEVE” and have the QA folder on them.</source>
        <translation>需要 3 个 U 盘：一个插在未用于 WiFi 的后部端口，另外两个插在前部端口。U 盘必须命名为“VEVE”，并包含 QA 文件夹。</translation>
    </message>
    <message>
        <source>Use application on machine to complete this test</source>
        <translation>请在本机上使用应用完成此测试</translation>
    </message>
    <message>
        <source>Plug an USB-A to USB-B Cable into the USB-B Port on the printer and a USB-A Port that you wish to test. Press the button to begin the wrapback test</source>
        <translation>用 USB-A 转 USB-B 线连接打印机的 USB-B 端口和要测试的 USB-A 端口。按下按钮开始回环测试</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Are you ready to Military Ship ?</source>
        <translation>准备好军用出货了吗？</translation>
    </message>
    <message>
        <source>Are you ready to Ship ?</source>
        <translation>准备好出货了吗？</translation>
    </message>
    <message>
        <source>Shipping the unit will prevent further QA and communication upon restart
Click OK to confirm shipping of the unit.</source>
        <translation>出货后，重启时将无法再进行 QA 和通信
点击“确定”确认该设备出货。</translation>
    </message>
</context>
<context>
    <name>mainEmbedded</name>
    <message>
        <source>Are you ready to Military Ship ?</source>
        <translation>准备好军用出货了吗？</translation>
    </message>
    <message>
        <source>Are you ready to Ship ?</source>
        <translation>准备好出货了吗？</translation>
    </message>
    <message>
        <source>Shipping the unit will prevent further QA and communication upon restart
Click OK to confirm shipping of the unit, else click cancel.</source>
        <translation>出货后，重启时将无法再进行 QA 和通信
点击“确定”确认该设备出货，否则点击“取消”。</translation>
    </message>
</context>
</TS>
