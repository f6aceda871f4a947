<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ApplicationHeader</name>
    <message>
        <source>Comm Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SET</source>
        <comment>send the value to the printer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNSHIP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationSection</name>
    <message>
        <source>Ribbon Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press to calibrate the ribbon sensor. Use if errors 32, 33, 34, or 35 show repeatedly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supply Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press to calibrate the supply sensor. Use if errors 2 or 3 show repeatedly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Supply Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press to reset the supply sensor to its default values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Sensor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChecklistSection</name>
    <message>
        <source>Head Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horiz. Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head Darkness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Drive Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CutterOffsetsSection</name>
    <message>
        <source>Continuous Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 1</source>
        <comment>print head</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 2</source>
        <comment>print head</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black Mark Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notched Offset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CutterTestDialog</name>
    <message>
        <source>Cutter Cycle and Trim Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># Of Cycles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle Cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># Of Trims</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DarknessSection</name>
    <message>
        <source>Head Darkness (Values from -3 to 3 Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 1</source>
        <comment>print head</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 2</source>
        <comment>print head</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiagnosticsSection</name>
    <message>
        <source>Engage Solenoid 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Engage Solenoid 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle Cutter Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the application on machine to perform diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press to open dialog for cutter test. Printer lid needs to be closed for cutter to cycle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogRules</name>
    <message>
        <source>The cutter cover is open: close it and cycle again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The co-processor did not take the cutter cycle: check the printer and cycle again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EthernetDialog</name>
    <message>
        <source>Test Ethernet Printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make sure you have one of the following print drivers installed under Printers and Scanners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending print through ethernet. Please Wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting up network settings on printer please wait... 
(Can take up to 30 seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Ethernet test label could not be drawn; nothing was printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer did not come up at %1. Check its network cable, then press START to try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeadOffsetsSection</name>
    <message>
        <source>Head Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start to Head 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 1 to Head 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 1</source>
        <comment>print head</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 2</source>
        <comment>print head</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InformationBand</name>
    <message>
        <source>Current Version :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest Version :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Version :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer Mileage :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer Status :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRIM LABEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOAD DEFAULTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LabelScanCheck</name>
    <message>
        <source>The label reads %1; the printer has no serial number yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The label reads %1, but this printer&apos;s serial number is %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a serial number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label %1 not checked: no printer is connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label %1: the printer has no serial number yet. Press SET to give it this one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label %1 matches this printer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineQA</name>
    <message>
        <source>The printer is not connected: the trim label was not sent to it.
Try again once the band shows the printer&apos;s status.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer is not connected: the test page was not sent to it.
Try again once the band shows the printer&apos;s status.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainDialog</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainMenuBar</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaintenanceDialog</name>
    <message>
        <source>CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MiscGroupBox</name>
    <message>
        <source>Begin Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MiscSection</name>
    <message>
        <source>Ethernet Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workstation Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter Cover Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press to begin checking the cutter cover. The button will turn green or red depending on the state of the switch. Press the button again to end the test.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OffsetValueSetter</name>
    <message>
        <source>SET</source>
        <comment>send the value to the printer</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorBadge</name>
    <message>
        <source>Sign out %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIGN OUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorRules</name>
    <message>
        <source>UNSHIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MILITARY SHIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan your badge to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan ignored: neither a badge nor a serial number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator (tap to sign out)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan your badge to ship</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan your badge</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorScans</name>
    <message>
        <source>Operator badge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label does not match</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorSession</name>
    <message>
        <source>%1 is not a badge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Badge %1 refused: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Badge %1 is not in the operators file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signed in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signed in: %1 (in place of %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageMain</name>
    <message>
        <source>Head Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Darkness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QA Checklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alignment Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter Tests Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Darkness Test Complete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageRules</name>
    <message>
        <source>%1 Meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tests Passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All drives checked succsessfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Test passed for %n drive(s).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Tests Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tests Failed, zero drives could be checked successfully or none were plugged in. Press the button again to retry the test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Passed for this port, Press the button again to restart the test or test again with another port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Failed, Press button again to retry the test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press to disengage solenoid %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press to engage solenoid %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disengage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Engage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Disengaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Engaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP TUNE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tune Antenna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNSHIP</source>
        <extracomment>Button that sends the unit&apos;s ship mark to the printer (a verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MILITARY SHIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NOTICE: Please wait 15 seconds after shipping to restart printer. Not waiting may cause the printer to end up unshipped after reboot.
Shipping the unit will prevent further QA and communication upon restart
Click OK to confirm shipping of the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This test runs from the Machine QA application on a workstation connected to the printer by Ethernet. It cannot be run on the machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make sure you have the %1 print driver installed under Printers and Scanners.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageZepraMardel</name>
    <message>
        <source>Head Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Darkness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QA Checklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BackStop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black Mark Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notched Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter Offsets Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heat Offset (Values from -3 to 3 Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heat Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Darkness Test Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workstation Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tune Antenna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin test to tune the antenna on the machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle Cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Darkness Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antenna Tune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the application on machine to perform diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintTestPageDialog</name>
    <message>
        <source>Print Test Pages:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># Of Copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overprint: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Heat 3: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Test Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Darkness Test Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black Mark Test Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notched Test Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 2 Head Test Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head Alignment Test Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 1 to Cut Test Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 1 2in Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head 2 2in Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressBarDialog</name>
    <message>
        <source>Update Progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QARecorder</name>
    <message>
        <source>No QA record was written: &quot;%1&quot; is not a kind of record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No QA record was written: the checklist entry &quot;%1&quot; is not untouched, passed or failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unship was still sent to the printer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The military ship was still sent to the printer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ship was still sent to the printer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The QA record of %1 could not be saved on this station (%2): %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was sent to the records server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The QA record of %1 could not be sent to the records server: %2. It is kept on this station and sent with the next record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It could not be sent to the records server either: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record is held in memory and tried again with the next one; it is lost if the station is closed first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy of the QA record on the USB drive (%1) could not be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <extracomment>A dialog&apos;s confirming button; the ship notice asks to click it by this name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanListener</name>
    <message numerus="yes">
        <source>Scan ignored: %n character(s) is too long for a badge or a label.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SerialCommunication</name>
    <message>
        <source>Another application is using the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find device, is it plugged in? 
(Ensure unit is unshipped, unplug/replug USB and reboot if this continues to happen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer port is chosen.
Choose the printer&apos;s port under Comm Port first, then press Connect (plug the printer in if its port is not listed).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a NUL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a line feed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a carriage return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the control character U+%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is %1 characters long, and the printer takes at most %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds &quot;^&quot;, which would start a request of its own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds &quot;,&quot;, which would end the value early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds %1, which the printer&apos;s messages cannot carry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds the invisible character U+%1, which the printer&apos;s values must not carry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection to the printer&apos;s serial daemon qaseriald (%1).
Requests do not reach the printer until it runs again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message Setter Type [%1] Unsupported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setter message is missing variable name or value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value for %1 was not sent to the printer: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer is not connected: nothing was sent to it.
Try again once the band shows the printer&apos;s status.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message Getter Type [%1] Unsupported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost Connection to device, please try reconnecting.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFileDialog</name>
    <message>
        <source>Please choose a file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsMain</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change how the VA Vuv tool selects its updates for downloading and/or installing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter update base URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Absolute Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Example: C:/Users/qatech/Downloads/ZepraMax_Update_2.2.2.tar.xz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShipBar</name>
    <message>
        <source>Wait 15 Seconds after shipping/unshipping to power off printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShipConfirmation</name>
    <message>
        <source>Not passed on the QA checklist:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (failed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edited but not sent to the printer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 on screen, the printer has %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShipWaitRules</name>
    <message>
        <source>Waiting for the printer to confirm the unship…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the printer to confirm the military ship…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the printer to confirm the ship…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer did not confirm the unship: nothing was recorded.
The page shows the printer&apos;s state as it last reported it. If the printer reports the unship later, the record is written then.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer did not confirm the military ship: nothing was recorded.
The page shows the printer&apos;s state as it last reported it. If the printer reports the military ship later, the record is written then.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer did not confirm the ship: nothing was recorded.
The page shows the printer&apos;s state as it last reported it. If the printer reports the ship later, the record is written then.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the printer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnsetWarningDialog</name>
    <message>
        <source>Warning:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some offsets were left unset. These may want to be set before printing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnshipDialog</name>
    <message>
        <source>Unship Printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNSHIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a printer by serial number in the drop down below.
Once you unship, do the following
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>	▪ Power off the printer
	▪ Remove any MAX printer from Printers &amp; Scanners
	▪ Power on the printer
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SerialNumber</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Send Update To Printer ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecting START will download and/or install the following update.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UsbTestsSection</name>
    <message>
        <source>USB Drive Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Wrapback Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will need 3 USB Drives, one in the back port not used for WiFi and the other two drives in the front ports. The drives must be named “VEVE” and have the QA folder on them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use application on machine to complete this test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug an USB-A to USB-B Cable into the USB-B Port on the printer and a USB-A Port that you wish to test. Press the button to begin the wrapback test</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Machine QA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you ready to Military Ship ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you ready to Ship ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shipping the unit will prevent further QA and communication upon restart
Click OK to confirm shipping of the unit.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mainEmbedded</name>
    <message>
        <source>Machine QA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you ready to Military Ship ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you ready to Ship ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shipping the unit will prevent further QA and communication upon restart
Click OK to confirm shipping of the unit, else click cancel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
