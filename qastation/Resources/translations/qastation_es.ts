<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ApplicationHeader</name>
    <message>
        <source>Comm Port</source>
        <translation>Puerto de comunicación</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>SET</source>
        <comment>send the value to the printer</comment>
        <translation>FIJAR</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <translation>CONECTADO</translation>
    </message>
    <message>
        <source>UNSHIP</source>
        <translation>ANULAR DESPACHO</translation>
    </message>
</context>
<context>
    <name>CalibrationSection</name>
    <message>
        <source>Ribbon Sensor</source>
        <translation>Sensor de cinta</translation>
    </message>
    <message>
        <source>Press to calibrate the ribbon sensor. Use if errors 32, 33, 34, or 35 show repeatedly</source>
        <translation>Pulse para calibrar el sensor de cinta. Úselo si los errores 32, 33, 34 o 35 aparecen repetidamente</translation>
    </message>
    <message>
        <source>Calibrate Sensor</source>
        <translation>Calibrar sensor</translation>
    </message>
    <message>
        <source>Supply Sensor</source>
        <translation>Sensor de consumible</translation>
    </message>
    <message>
        <source>Press to calibrate the supply sensor. Use if errors 2 or 3 show repeatedly</source>
        <translation>Pulse para calibrar el sensor de consumible. Úselo si los errores 2 o 3 aparecen repetidamente</translation>
    </message>
    <message>
        <source>Reset Supply Sensor</source>
        <translation>Restablecer sensor de consumible</translation>
    </message>
    <message>
        <source>Press to reset the supply sensor to its default values</source>
        <translation>Pulse para restablecer el sensor de consumible a sus valores predeterminados</translation>
    </message>
    <message>
        <source>Reset Sensor</source>
        <translation>Restablecer sensor</translation>
    </message>
</context>
<context>
    <name>ChecklistSection</name>
    <message>
        <source>Head Offsets</source>
        <translation>Desplazamientos de cabezal</translation>
    </message>
    <message>
        <source>Horiz. Offsets</source>
        <translation>Desplaz. horizontales</translation>
    </message>
    <message>
        <source>Cutter Offsets</source>
        <translation>Desplazamientos de cortador</translation>
    </message>
    <message>
        <source>Head Darkness</source>
        <translation>Oscuridad de cabezal</translation>
    </message>
    <message>
        <source>USB Drive Test</source>
        <translation>Prueba de unidades USB</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation>Prueba de Ethernet</translation>
    </message>
</context>
<context>
    <name>CutterOffsetsSection</name>
    <message>
        <source>Continuous Offset</source>
        <translation>Desplazamiento continuo</translation>
    </message>
    <message>
        <source>Head 1</source>
        <comment>print head</comment>
        <translation>Cabezal 1</translation>
    </message>
    <message>
        <source>Head 2</source>
        <comment>print head</comment>
        <translation>Cabezal 2</translation>
    </message>
    <message>
        <source>Black Mark Offset</source>
        <translation>Desplaz. de marca negra</translation>
    </message>
    <message>
        <source>Notched Offset</source>
        <translation>Desplaz. con muesca</translation>
    </message>
</context>
<context>
    <name>CutterTestDialog</name>
    <message>
        <source>Cutter Cycle and Trim Test</source>
        <translation>Prueba de ciclo de cortador y recorte</translation>
    </message>
    <message>
        <source># Of Cycles</source>
        <translation>N.º de ciclos</translation>
    </message>
    <message>
        <source>Cycle Cutter</source>
        <translation>Ciclar cortador</translation>
    </message>
    <message>
        <source># Of Trims</source>
        <translation>N.º de recortes</translation>
    </message>
    <message>
        <source>Trim</source>
        <extracomment>Button: prints trim labels, each cut off by the cutter.</extracomment>
        <translation>Recorte</translation>
    </message>
</context>
<context>
    <name>DarknessSection</name>
    <message>
        <source>Head Darkness (Values from -3 to 3 Only)</source>
        <translation>Oscuridad de cabezal (solo valores de -3 a 3)</translation>
    </message>
    <message>
        <source>Head 1</source>
        <comment>print head</comment>
        <translation>Cabezal 1</translation>
    </message>
    <message>
        <source>Head 2</source>
        <comment>print head</comment>
        <translation>Cabezal 2</translation>
    </message>
</context>
<context>
    <name>DiagnosticsSection</name>
    <message>
        <source>Engage Solenoid 1</source>
        <translation>Activar solenoide 1</translation>
    </message>
    <message>
        <source>Engage Solenoid 2</source>
        <translation>Activar solenoide 2</translation>
    </message>
    <message>
        <source>Cycle Cutter Test</source>
        <translation>Prueba de ciclo de cortador</translation>
    </message>
    <message>
        <source>Use the application on machine to perform diagnostics</source>
        <translation>Use la aplicación en la máquina para realizar el diagnóstico</translation>
    </message>
    <message>
        <source>Press to open dialog for cutter test. Printer lid needs to be closed for cutter to cycle</source>
        <translation>Pulse para abrir el diálogo de la prueba del cortador. La tapa de la impresora debe estar cerrada para que el cortador cicle</translation>
    </message>
</context>
<context>
    <name>DialogRules</name>
    <message>
        <source>The cutter cover is open: close it and cycle again</source>
        <translation>La tapa del cortador está abierta: ciérrela y vuelva a ciclar</translation>
    </message>
    <message>
        <source>The co-processor did not take the cutter cycle: check the printer and cycle again</source>
        <translation>El coprocesador no aceptó el ciclo del cortador: revise la impresora y vuelva a ciclar</translation>
    </message>
</context>
<context>
    <name>EthernetDialog</name>
    <message>
        <source>Test Ethernet Printing</source>
        <translation>Probar impresión por Ethernet</translation>
    </message>
    <message>
        <source>START</source>
        <translation>INICIAR</translation>
    </message>
    <message>
        <source>Make sure you have one of the following print drivers installed under Printers and Scanners</source>
        <translation>Asegúrese de tener instalado uno de los siguientes controladores de impresión en Impresoras y escáneres</translation>
    </message>
    <message>
        <source>Sending print through ethernet. Please Wait.</source>
        <translation>Enviando la impresión por Ethernet. Espere.</translation>
    </message>
    <message>
        <source>Setting up network settings on printer please wait... 
(Can take up to 30 seconds)</source>
        <translation>Configurando la red de la impresora, espere... 
(Puede tardar hasta 30 segundos)</translation>
    </message>
    <message>
        <source>The Ethernet test label could not be drawn; nothing was printed.</source>
        <translation>No se pudo dibujar la etiqueta de prueba de Ethernet; no se imprimió nada.</translation>
    </message>
    <message>
        <source>The printer did not come up at %1. Check its network cable, then press START to try again.</source>
        <translation>La impresora no respondió en %1. Revise su cable de red y pulse INICIAR para volver a intentarlo.</translation>
    </message>
</context>
<context>
    <name>HeadOffsetsSection</name>
    <message>
        <source>Head Offsets</source>
        <translation>Desplazamientos de cabezal</translation>
    </message>
    <message>
        <source>Start to Head 1</source>
        <translation>Inicio a cabezal 1</translation>
    </message>
    <message>
        <source>Head 1 to Head 2</source>
        <translation>Cabezal 1 a cabezal 2</translation>
    </message>
    <message>
        <source>Horizontal Offsets</source>
        <translation>Desplazamientos horizontales</translation>
    </message>
    <message>
        <source>Head 1</source>
        <comment>print head</comment>
        <translation>Cabezal 1</translation>
    </message>
    <message>
        <source>Head 2</source>
        <comment>print head</comment>
        <translation>Cabezal 2</translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>Imprimir página de prueba</translation>
    </message>
</context>
<context>
    <name>InformationBand</name>
    <message>
        <source>Current Version :</source>
        <translation>Versión actual :</translation>
    </message>
    <message>
        <source>Latest Version :</source>
        <translation>Última versión :</translation>
    </message>
    <message>
        <source>Firmware Version :</source>
        <translation>Versión de firmware :</translation>
    </message>
    <message>
        <source>Printer Mileage :</source>
        <translation>Recorrido de la impresora :</translation>
    </message>
    <message>
        <source>Printer Status :</source>
        <translation>Estado de la impresora :</translation>
    </message>
    <message>
        <source>TRIM LABEL</source>
        <translation>ETIQUETA DE RECORTE</translation>
    </message>
    <message>
        <source>Clear Errors</source>
        <translation>Borrar errores</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Iniciar actualización</translation>
    </message>
    <message>
        <source>LOAD DEFAULTS</source>
        <translation>CARGAR PREDETERMINADOS</translation>
    </message>
    <message>
        <source>Get Version</source>
        <translation>Obtener versión</translation>
    </message>
    <message>
        <source>Printer Not Connected</source>
        <translation>Impresora no conectada</translation>
    </message>
</context>
<context>
    <name>LabelScanCheck</name>
    <message>
        <source>The label reads %1; the printer has no serial number yet.</source>
        <translation>La etiqueta indica %1; la impresora aún no tiene número de serie.</translation>
    </message>
    <message>
        <source>The label reads %1, but this printer&apos;s serial number is %2.</source>
        <translation>La etiqueta indica %1, pero el número de serie de esta impresora es %2.</translation>
    </message>
    <message>
        <source>%1 is not a serial number.</source>
        <translation>%1 no es un número de serie.</translation>
    </message>
    <message>
        <source>Label %1 not checked: no printer is connected.</source>
        <translation>Etiqueta %1 sin comprobar: no hay ninguna impresora conectada.</translation>
    </message>
    <message>
        <source>Label %1: the printer has no serial number yet. Press SET to give it this one.</source>
        <translation>Etiqueta %1: la impresora aún no tiene número de serie. Pulse FIJAR para asignarle este.</translation>
    </message>
    <message>
        <source>Label %1 matches this printer.</source>
        <translation>La etiqueta %1 coincide con esta impresora.</translation>
    </message>
</context>
<context>
    <name>MachineQA</name>
    <message>
        <source>The printer is not connected: the trim label was not sent to it.
Try again once the band shows the printer&apos;s status.</source>
        <translation>La impresora no está conectada: no se le envió la etiqueta de recorte.
Vuelva a intentarlo cuando la banda muestre el estado de la impresora.</translation>
    </message>
    <message>
        <source>The printer is not connected: the test page was not sent to it.
Try again once the band shows the printer&apos;s status.</source>
        <translation>La impresora no está conectada: no se le envió la página de prueba.
Vuelva a intentarlo cuando la banda muestre el estado de la impresora.</translation>
    </message>
</context>
<context>
    <name>MainDialog</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>MainMenuBar</name>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>MaintenanceDialog</name>
    <message>
        <source>CLOSE</source>
        <translation>CERRAR</translation>
    </message>
</context>
<context>
    <name>MiscGroupBox</name>
    <message>
        <source>Begin Test</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message>
        <source>Test Passed</source>
        <translation>Prueba superada</translation>
    </message>
    <message>
        <source>Test Failed</source>
        <translation>Prueba fallida</translation>
    </message>
</context>
<context>
    <name>MiscSection</name>
    <message>
        <source>Ethernet Test</source>
        <translation>Prueba de Ethernet</translation>
    </message>
    <message>
        <source>Begin Test</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message>
        <source>Workstation Only</source>
        <translation>Solo en estación de trabajo</translation>
    </message>
    <message>
        <source>Cutter Cover Test</source>
        <translation>Prueba de tapa del cortador</translation>
    </message>
    <message>
        <source>Press to begin checking the cutter cover. The button will turn green or red depending on the state of the switch. Press the button again to end the test.</source>
        <translation>Pulse para comenzar a comprobar la tapa del cortador. El botón se pondrá verde o rojo según el estado del interruptor. Pulse el botón de nuevo para terminar la prueba.</translation>
    </message>
</context>
<context>
    <name>OffsetValueSetter</name>
    <message>
        <source>SET</source>
        <comment>send the value to the printer</comment>
        <translation>FIJAR</translation>
    </message>
</context>
<context>
    <name>OperatorBadge</name>
    <message>
        <source>Sign out %1?</source>
        <translation>¿Cerrar la sesión de %1?</translation>
    </message>
    <message>
        <source>SIGN OUT</source>
        <translation>CERRAR SESIÓN</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>OperatorRules</name>
    <message>
        <source>UNSHIP</source>
        <translation>ANULAR DESPACHO</translation>
    </message>
    <message>
        <source>MILITARY SHIP</source>
        <translation>DESPACHO MILITAR</translation>
    </message>
    <message>
        <source>SHIP</source>
        <translation>DESPACHAR</translation>
    </message>
    <message>
        <source>Scan your badge to %1.</source>
        <translation>Escanee su credencial para %1.</translation>
    </message>
    <message>
        <source>Scan ignored: neither a badge nor a serial number.</source>
        <translation>Lectura ignorada: no es una credencial ni un número de serie.</translation>
    </message>
    <message>
        <source>No operator</source>
        <translation>Sin operador</translation>
    </message>
    <message>
        <source>Operator (tap to sign out)</source>
        <translation>Operador (toque para cerrar sesión)</translation>
    </message>
    <message>
        <source>Scan your badge to ship</source>
        <translation>Escanee su credencial para despachar</translation>
    </message>
    <message>
        <source>Scan your badge</source>
        <translation>Escanee su credencial</translation>
    </message>
</context>
<context>
    <name>OperatorScans</name>
    <message>
        <source>Operator badge</source>
        <translation>Credencial de operador</translation>
    </message>
    <message>
        <source>Label does not match</source>
        <translation>La etiqueta no coincide</translation>
    </message>
</context>
<context>
    <name>OperatorSession</name>
    <message>
        <source>%1 is not a badge.</source>
        <translation>%1 no es una credencial.</translation>
    </message>
    <message>
        <source>Badge %1 refused: %2.</source>
        <translation>Credencial %1 rechazada: %2.</translation>
    </message>
    <message>
        <source>Badge %1 is not in the operators file.</source>
        <translation>La credencial %1 no está en el archivo de operadores.</translation>
    </message>
    <message>
        <source>Signed in: %1</source>
        <translation>Sesión iniciada: %1</translation>
    </message>
    <message>
        <source>Signed in: %1 (in place of %2)</source>
        <translation>Sesión iniciada: %1 (en lugar de %2)</translation>
    </message>
    <message>
        <source>%1 was signed out after %2 minute(s) without a touch.</source>
        <translation>Se cerró la sesión de %1 tras %2 minuto(s) sin ningún toque.</translation>
    </message>
    <message>
        <source>%1 was signed out: %2</source>
        <translation>Se cerró la sesión de %1: %2</translation>
    </message>
</context>
<context>
    <name>PageMain</name>
    <message>
        <source>Head Offsets</source>
        <translation>Desplazamientos de cabezal</translation>
    </message>
    <message>
        <source>Cutter Offsets</source>
        <translation>Desplazamientos de cortador</translation>
    </message>
    <message>
        <source>Darkness</source>
        <translation>Oscuridad</translation>
    </message>
    <message>
        <source>USB Tests</source>
        <translation>Pruebas USB</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnóstico</translation>
    </message>
    <message>
        <source>Misc.</source>
        <translation>Varios</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibración</translation>
    </message>
    <message>
        <source>QA Checklist</source>
        <translation>Lista de control QA</translation>
    </message>
    <message>
        <source>Alignment Complete</source>
        <translation>Alineación completa</translation>
    </message>
    <message>
        <source>Offset Complete</source>
        <translation>Desplazamiento completo</translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>Imprimir página de prueba</translation>
    </message>
    <message>
        <source>Cutter Tests Complete</source>
        <translation>Pruebas de cortador completas</translation>
    </message>
    <message>
        <source>Darkness Test Complete</source>
        <translation>Prueba de oscuridad completa</translation>
    </message>
</context>
<context>
    <name>PageRules</name>
    <message>
        <source>%1 Meters</source>
        <translation>%1 metros</translation>
    </message>
    <message>
        <source>Tests Passed</source>
        <translation>Pruebas superadas</translation>
    </message>
    <message>
        <source>All drives checked succsessfully</source>
        <translation>Todas las unidades comprobadas correctamente</translation>
    </message>
    <message numerus="yes">
        <source>Test passed for %n drive(s).</source>
        <translation>
            <numerusform>Prueba superada en %n unidad.</numerusform>
            <numerusform>Prueba superada en %n unidades.</numerusform>
        </translation>
    </message>
    <message>
        <source>Tests Failed</source>
        <translation>Pruebas fallidas</translation>
    </message>
    <message>
        <source>Tests Failed, zero drives could be checked successfully or none were plugged in. Press the button again to retry the test.</source>
        <translation>Pruebas fallidas: no se pudo comprobar ninguna unidad o no había ninguna conectada. Pulse el botón de nuevo para repetir la prueba.</translation>
    </message>
    <message>
        <source>Test Passed</source>
        <translation>Prueba superada</translation>
    </message>
    <message>
        <source>Test Passed for this port, Press the button again to restart the test or test again with another port.</source>
        <translation>Prueba superada en este puerto. Pulse el botón de nuevo para reiniciar la prueba o pruebe con otro puerto.</translation>
    </message>
    <message>
        <source>Test Failed</source>
        <translation>Prueba fallida</translation>
    </message>
    <message>
        <source>Test Failed, Press button again to retry the test.</source>
        <translation>Prueba fallida. Pulse el botón de nuevo para repetir la prueba.</translation>
    </message>
    <message>
        <source>Press to disengage solenoid %1</source>
        <translation>Pulse para desactivar el solenoide %1</translation>
    </message>
    <message>
        <source>Press to engage solenoid %1</source>
        <translation>Pulse para activar el solenoide %1</translation>
    </message>
    <message>
        <source>Disengage</source>
        <extracomment>Buttons that pull in or release a solenoid.</extracomment>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Engage</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Begin Test</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message>
        <source>Switch Disengaged</source>
        <translation>Interruptor abierto</translation>
    </message>
    <message>
        <source>Switch Engaged</source>
        <translation>Interruptor cerrado</translation>
    </message>
    <message>
        <source>STOP TUNE</source>
        <translation>DETENER SINTONÍA</translation>
    </message>
    <message>
        <source>Tune Antenna</source>
        <translation>Sintonizar antena</translation>
    </message>
    <message>
        <source>UNSHIP</source>
        <extracomment>Button that sends the unit&apos;s ship mark to the printer (a verb).</extracomment>
        <translation>ANULAR DESPACHO</translation>
    </message>
    <message>
        <source>SHIP</source>
        <translation>DESPACHAR</translation>
    </message>
    <message>
        <source>MILITARY SHIP</source>
        <translation>DESPACHO MILITAR</translation>
    </message>
    <message>
        <source>NOTICE: Please wait 15 seconds after shipping to restart printer. Not waiting may cause the printer to end up unshipped after reboot.
Shipping the unit will prevent further QA and communication upon restart
Click OK to confirm shipping of the unit.</source>
        <translation>AVISO: espere 15 segundos después de despachar antes de reiniciar la impresora. Si no espera, la impresora puede quedar sin despachar tras el reinicio.
Despachar la unidad impide más QA y comunicación tras el reinicio
Pulse Aceptar para confirmar el despacho de la unidad.</translation>
    </message>
    <message>
        <source>This test runs from the Machine QA application on a workstation connected to the printer by Ethernet. It cannot be run on the machine.</source>
        <translation>Esta prueba se ejecuta desde la aplicación Machine QA en una estación de trabajo conectada a la impresora por Ethernet. No se puede ejecutar en la máquina.</translation>
    </message>
    <message>
        <source>Make sure you have the %1 print driver installed under Printers and Scanners.</source>
        <translation>Asegúrese de tener instalado el controlador de impresión %1 en Impresoras y escáneres.</translation>
    </message>
</context>
<context>
    <name>PageZepraMardel</name>
    <message>
        <source>Head Offsets</source>
        <translation>Desplazamientos de cabezal</translation>
    </message>
    <message>
        <source>Darkness</source>
        <translation>Oscuridad</translation>
    </message>
    <message>
        <source>Misc.</source>
        <translation>Varios</translation>
    </message>
    <message>
        <source>QA Checklist</source>
        <translation>Lista de control QA</translation>
    </message>
    <message>
        <source>Continuous Offset</source>
        <translation>Desplazamiento continuo</translation>
    </message>
    <message>
        <source>BackStop</source>
        <translation>Tope trasero</translation>
    </message>
    <message>
        <source>Horizontal Offset</source>
        <translation>Desplazamiento horizontal</translation>
    </message>
    <message>
        <source>Black Mark Offset</source>
        <translation>Desplaz. de marca negra</translation>
    </message>
    <message>
        <source>Notched Offset</source>
        <translation>Desplaz. con muesca</translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>Imprimir página de prueba</translation>
    </message>
    <message>
        <source>Cutter Offsets Complete</source>
        <translation>Desplazamientos de cortador completos</translation>
    </message>
    <message>
        <source>Heat Offset (Values from -3 to 3 Only)</source>
        <translation>Desplazamiento de calor (solo valores de -3 a 3)</translation>
    </message>
    <message>
        <source>Heat Offset</source>
        <translation>Desplazamiento de calor</translation>
    </message>
    <message>
        <source>Darkness Test Complete</source>
        <translation>Prueba de oscuridad completa</translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation>Prueba de Ethernet</translation>
    </message>
    <message>
        <source>Begin Test</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message>
        <source>Workstation Only</source>
        <translation>Solo en estación de trabajo</translation>
    </message>
    <message>
        <source>Tune Antenna</source>
        <translation>Sintonizar antena</translation>
    </message>
    <message>
        <source>Begin test to tune the antenna on the machine.</source>
        <translation>Inicie la prueba para sintonizar la antena de la máquina.</translation>
    </message>
    <message>
        <source>Cycle Cutter</source>
        <translation>Ciclar cortador</translation>
    </message>
    <message>
        <source>Cutter Offsets</source>
        <translation>Desplazamientos de cortador</translation>
    </message>
    <message>
        <source>Darkness Test</source>
        <translation>Prueba de oscuridad</translation>
    </message>
    <message>
        <source>Antenna Tune</source>
        <translation>Sintonía de antena</translation>
    </message>
    <message>
        <source>Use the application on machine to perform diagnostics</source>
        <translation>Use la aplicación en la máquina para realizar el diagnóstico</translation>
    </message>
    <message>
        <source>BEFORE cycling cutter perform a trim label to prep the cutter. Remove ribbon before cycling to prevent jamming. Press the button to open the dialog.</source>
        <translation>ANTES de ciclar el cortador, imprima una etiqueta de recorte para prepararlo. Quite la cinta antes de ciclar para evitar atascos. Pulse el botón para abrir el diálogo.</translation>
    </message>
</context>
<context>
    <name>PendingShip</name>
    <message>
        <source>a JSON array</source>
        <translation>una lista JSON</translation>
    </message>
    <message>
        <source>JSON that is not an object</source>
        <translation>JSON que no es un objeto</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>%1 would be %2 bytes, more than the %3 kept</source>
        <translation>%1 ocuparía %2 bytes, más de los %3 que se guardan</translation>
    </message>
    <message>
        <source>it cannot be examined (%1)</source>
        <translation>no se puede examinar (%1)</translation>
    </message>
    <message>
        <source>it is a symbolic link, not a file</source>
        <translation>es un enlace simbólico, no un archivo</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it cannot be opened (%1)</source>
        <translation>no se puede abrir (%1)</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>no se puede leer (%1)</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>ocupa más de %1 bytes</translation>
    </message>
    <message>
        <source>it is not JSON (%1 at byte %2)</source>
        <translation>no es JSON (%1 en el byte %2)</translation>
    </message>
    <message>
        <source>it holds %1, not a pending ship</source>
        <translation>contiene %1, no un despacho pendiente</translation>
    </message>
    <message>
        <source>its kind is not ship, military ship or unship</source>
        <translation>su tipo no es despacho, despacho militar ni anulación de despacho</translation>
    </message>
    <message>
        <source>its ship mark does not match its kind</source>
        <translation>su marca de despacho no corresponde a su tipo</translation>
    </message>
    <message>
        <source>it has no record id</source>
        <translation>no tiene identificador de registro</translation>
    </message>
    <message>
        <source>it does not say which unit it was for</source>
        <translation>no dice para qué unidad era</translation>
    </message>
    <message>
        <source>its %1 is not an object</source>
        <translation>su %1 no es un objeto</translation>
    </message>
    <message>
        <source>it does not say when it was requested</source>
        <translation>no dice cuándo se solicitó</translation>
    </message>
    <message>
        <source>it was requested at %1, more than an hour ago</source>
        <translation>se solicitó a las %1, hace más de una hora</translation>
    </message>
    <message>
        <source>it was requested at %1, later than now</source>
        <translation>se solicitó a las %1, después de ahora</translation>
    </message>
</context>
<context>
    <name>PrintTestPageDialog</name>
    <message>
        <source>Print Test Pages:</source>
        <translation>Imprimir páginas de prueba:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source># Of Copies</source>
        <translation>N.º de copias</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Calibrar</translation>
    </message>
    <message>
        <source>Overprint: </source>
        <translation>Sobreimpresión: </translation>
    </message>
    <message>
        <source>Use Heat 3: </source>
        <translation>Usar calor 3: </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Continuous Test Print</source>
        <translation>Impresión de prueba continua</translation>
    </message>
    <message>
        <source>Darkness Test Print</source>
        <translation>Impresión de prueba de oscuridad</translation>
    </message>
    <message>
        <source>Black Mark Test Print</source>
        <translation>Impresión de prueba de marca negra</translation>
    </message>
    <message>
        <source>Notched Test Print</source>
        <translation>Impresión de prueba con muesca</translation>
    </message>
    <message>
        <source>Head 2 Head Test Print</source>
        <translation>Impresión de prueba cabezal a cabezal</translation>
    </message>
    <message>
        <source>Head Alignment Test Print</source>
        <translation>Impresión de prueba de alineación de cabezal</translation>
    </message>
    <message>
        <source>Head 1 to Cut Test Print</source>
        <translation>Impresión de prueba cabezal 1 a corte</translation>
    </message>
    <message>
        <source>Head 1 2in Print</source>
        <translation>Impresión de 2 pulg. cabezal 1</translation>
    </message>
    <message>
        <source>Head 2 2in Print</source>
        <translation>Impresión de 2 pulg. cabezal 2</translation>
    </message>
    <message>
        <source>Trim</source>
        <extracomment>A test page to print: the trim label, cut off by the cutter.</extracomment>
        <translation>Recorte</translation>
    </message>
</context>
<context>
    <name>ProgressBarDialog</name>
    <message>
        <source>Update Progress</source>
        <translation>Progreso de la actualización</translation>
    </message>
</context>
<context>
    <name>QARecorder</name>
    <message>
        <source>No QA record was written: &quot;%1&quot; is not a kind of record.</source>
        <translation>No se escribió ningún registro QA: &quot;%1&quot; no es un tipo de registro.</translation>
    </message>
    <message>
        <source>No QA record was written: the checklist entry &quot;%1&quot; is not untouched, passed or failed.</source>
        <translation>No se escribió ningún registro QA: la entrada &quot;%1&quot; de la lista de control no está sin tocar, superada ni fallida.</translation>
    </message>
    <message>
        <source>The unship was still sent to the printer.</source>
        <translation>La anulación del despacho se envió igualmente a la impresora.</translation>
    </message>
    <message>
        <source>The military ship was still sent to the printer.</source>
        <translation>El despacho militar se envió igualmente a la impresora.</translation>
    </message>
    <message>
        <source>The ship was still sent to the printer.</source>
        <translation>El despacho se envió igualmente a la impresora.</translation>
    </message>
    <message>
        <source>this unit</source>
        <translation>esta unidad</translation>
    </message>
    <message>
        <source>unit %1</source>
        <translation>la unidad %1</translation>
    </message>
    <message>
        <source>The QA record of %1 could not be saved on this station (%2): %3.</source>
        <translation>El registro QA de %1 no se pudo guardar en esta estación (%2): %3.</translation>
    </message>
    <message>
        <source>It was sent to the records server.</source>
        <translation>Se envió al servidor de registros.</translation>
    </message>
    <message>
        <source>The QA record of %1 could not be sent to the records server: %2. It is kept on this station and sent with the next record.</source>
        <translation>El registro QA de %1 no se pudo enviar al servidor de registros: %2. Se guarda en esta estación y se envía con el próximo registro.</translation>
    </message>
    <message>
        <source>It could not be sent to the records server either: %1.</source>
        <translation>Tampoco se pudo enviar al servidor de registros: %1.</translation>
    </message>
    <message>
        <source>The record is held in memory and tried again with the next one; it is lost if the station is closed first.</source>
        <translation>El registro se guarda en memoria y se reintenta con el siguiente; se pierde si antes se cierra la estación.</translation>
    </message>
    <message>
        <source>The copy of the QA record on the USB drive (%1) could not be written: %2.</source>
        <translation>No se pudo escribir la copia del registro QA en la unidad USB (%1): %2.</translation>
    </message>
    <message>
        <source>The unship was not sent to the printer: the station could not keep it on disk first (%1).</source>
        <translation>La anulación de despacho no se envió a la impresora: la estación no pudo guardarla antes en el disco (%1).</translation>
    </message>
    <message>
        <source>The military ship was not sent to the printer: the station could not keep it on disk first (%1).</source>
        <translation>El despacho militar no se envió a la impresora: la estación no pudo guardarlo antes en el disco (%1).</translation>
    </message>
    <message>
        <source>The ship was not sent to the printer: the station could not keep it on disk first (%1).</source>
        <translation>El despacho no se envió a la impresora: la estación no pudo guardarlo antes en el disco (%1).</translation>
    </message>
    <message>
        <source>The printer now reports serial %1; the unship requested for %2 was not recorded</source>
        <translation>La impresora indica ahora el número de serie %1; la anulación de despacho solicitada para %2 no se registró</translation>
    </message>
    <message>
        <source>The printer now reports serial %1; the military ship requested for %2 was not recorded</source>
        <translation>La impresora indica ahora el número de serie %1; el despacho militar solicitado para %2 no se registró</translation>
    </message>
    <message>
        <source>The printer now reports serial %1; the ship requested for %2 was not recorded</source>
        <translation>La impresora indica ahora el número de serie %1; el despacho solicitado para %2 no se registró</translation>
    </message>
    <message>
        <source>A ship kept on this station from an earlier run was not taken: %1.</source>
        <translation>No se tomó un despacho guardado en esta estación de una ejecución anterior: %1.</translation>
    </message>
    <message>
        <source>It could not be set aside (%1).</source>
        <translation>No se pudo apartar (%1).</translation>
    </message>
    <message>
        <source>It was set aside as %1; nothing was recorded for it.</source>
        <translation>Se apartó como %1; no se registró nada para él.</translation>
    </message>
    <message>
        <source>The printer confirmed a %1 that was not taken: %2.</source>
        <translation>La impresora confirmó un %1 que no se tomó: %2.</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <extracomment>A dialog&apos;s confirming button; the ship notice asks to click it by this name.</extracomment>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
</context>
<context>
    <name>ScanListener</name>
    <message numerus="yes">
        <source>Scan ignored: %n characters is too long for a badge or a label.</source>
        <translation>
            <numerusform>Lectura ignorada: %n carácter es demasiado largo para una credencial o una etiqueta.</numerusform>
            <numerusform>Lectura ignorada: %n caracteres es demasiado largo para una credencial o una etiqueta.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SerialCommunication</name>
    <message>
        <source>Another application is using the device.</source>
        <translation>Otra aplicación está usando el dispositivo.</translation>
    </message>
    <message>
        <source>Cannot find device, is it plugged in? 
(Ensure unit is unshipped, unplug/replug USB and reboot if this continues to happen)</source>
        <translation>No se encuentra el dispositivo, ¿está conectado? 
(Asegúrese de que la unidad no esté despachada; desconecte y vuelva a conectar el USB y reinicie si sigue ocurriendo)</translation>
    </message>
    <message>
        <source>No printer port is chosen.
Choose the printer&apos;s port under Comm Port first, then press Connect (plug the printer in if its port is not listed).</source>
        <translation>No se ha elegido ningún puerto de impresora.
Elija primero el puerto de la impresora en Puerto de comunicación y pulse Conectar (conecte la impresora si su puerto no aparece).</translation>
    </message>
    <message>
        <source>a NUL</source>
        <translation>un NUL</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>un tabulador</translation>
    </message>
    <message>
        <source>a line feed</source>
        <translation>un salto de línea</translation>
    </message>
    <message>
        <source>a carriage return</source>
        <translation>un retorno de carro</translation>
    </message>
    <message>
        <source>the control character U+%1</source>
        <translation>el carácter de control U+%1</translation>
    </message>
    <message>
        <source>it is %1 characters long, and the printer takes at most %2</source>
        <translation>tiene %1 caracteres y la impresora admite como máximo %2</translation>
    </message>
    <message>
        <source>it holds &quot;^&quot;, which would start a request of its own</source>
        <translation>contiene &quot;^&quot;, que iniciaría una solicitud propia</translation>
    </message>
    <message>
        <source>it holds &quot;,&quot;, which would end the value early</source>
        <translation>contiene &quot;,&quot;, que terminaría el valor antes de tiempo</translation>
    </message>
    <message>
        <source>it holds %1, which the printer&apos;s messages cannot carry</source>
        <translation>contiene %1, que los mensajes de la impresora no pueden llevar</translation>
    </message>
    <message>
        <source>it holds the invisible character U+%1, which the printer&apos;s values must not carry</source>
        <translation>contiene el carácter invisible U+%1, que los valores de la impresora no deben llevar</translation>
    </message>
    <message>
        <source>No connection to the printer&apos;s serial daemon qaseriald (%1).
Requests do not reach the printer until it runs again.</source>
        <translation>Sin conexión con el servicio serie de la impresora qaseriald (%1).
Las solicitudes no llegan a la impresora hasta que vuelva a funcionar.</translation>
    </message>
    <message>
        <source>Message Setter Type [%1] Unsupported.</source>
        <translation>Tipo de mensaje de ajuste [%1] no admitido.</translation>
    </message>
    <message>
        <source>Setter message is missing variable name or value.</source>
        <translation>Al mensaje de ajuste le falta el nombre de la variable o el valor.</translation>
    </message>
    <message>
        <source>The value for %1 was not sent to the printer: %2.</source>
        <translation>El valor de %1 no se envió a la impresora: %2.</translation>
    </message>
    <message>
        <source>The printer is not connected: nothing was sent to it.
Try again once the band shows the printer&apos;s status.</source>
        <translation>La impresora no está conectada: no se le envió nada.
Vuelva a intentarlo cuando la banda muestre el estado de la impresora.</translation>
    </message>
    <message>
        <source>Message Getter Type [%1] Unsupported.</source>
        <translation>Tipo de mensaje de consulta [%1] no admitido.</translation>
    </message>
    <message>
        <source>Lost Connection to device, please try reconnecting.</source>
        <translation>Se perdió la conexión con el dispositivo; intente volver a conectar.</translation>
    </message>
</context>
<context>
    <name>SettingsFileDialog</name>
    <message>
        <source>Please choose a file</source>
        <translation>Elija un archivo</translation>
    </message>
</context>
<context>
    <name>SettingsMain</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Change how the VA Vuv tool selects its updates for downloading and/or installing.</source>
        <translation>Cambie cómo la herramienta VA Vuv elige sus actualizaciones para descargar y/o instalar.</translation>
    </message>
    <message>
        <source>Enter update base URL</source>
        <translation>Introduzca la URL base de actualizaciones</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Ejemplo: %1</translation>
    </message>
    <message>
        <source>Enter Absolute Path</source>
        <translation>Introduzca la ruta absoluta</translation>
    </message>
    <message>
        <source>Example: C:/Users/qatech/Downloads/ZepraMax_Update_2.2.2.tar.xz</source>
        <translation>Ejemplo: C:/Users/qatech/Downloads/ZepraMax_Update_2.2.2.tar.xz</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>GUARDAR</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>CERRAR</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>ShipBar</name>
    <message>
        <source>Wait 15 Seconds after shipping/unshipping to power off printer</source>
        <translation>Espere 15 segundos tras despachar o anular el despacho antes de apagar la impresora</translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>Imprimir página de prueba</translation>
    </message>
    <message>
        <source>Reset List</source>
        <translation>Restablecer lista</translation>
    </message>
</context>
<context>
    <name>ShipConfirmation</name>
    <message>
        <source>Not passed on the QA checklist:</source>
        <translation>No superado en la lista de control QA:</translation>
    </message>
    <message>
        <source>%1 (failed)</source>
        <translation>%1 (fallido)</translation>
    </message>
    <message>
        <source>Edited but not sent to the printer:</source>
        <translation>Editado pero no enviado a la impresora:</translation>
    </message>
    <message>
        <source>%1: %2 on screen, the printer has %3</source>
        <translation>%1: %2 en pantalla, la impresora tiene %3</translation>
    </message>
    <message>
        <source>“Use Heat 3” is still on: darkness %1 instead of the saved %2</source>
        <translation>“Usar calor 3” sigue activado: oscuridad %1 en lugar de la guardada %2</translation>
    </message>
</context>
<context>
    <name>ShipWaitRules</name>
    <message>
        <source>Waiting for the printer to confirm the unship…</source>
        <translation>Esperando a que la impresora confirme la anulación del despacho…</translation>
    </message>
    <message>
        <source>Waiting for the printer to confirm the military ship…</source>
        <translation>Esperando a que la impresora confirme el despacho militar…</translation>
    </message>
    <message>
        <source>Waiting for the printer to confirm the ship…</source>
        <translation>Esperando a que la impresora confirme el despacho…</translation>
    </message>
    <message>
        <source>The printer did not confirm the unship: nothing was recorded.
The page shows the printer&apos;s state as it last reported it. If the printer reports the unship later, the record is written then.</source>
        <translation>La impresora no confirmó la anulación del despacho: no se registró nada.
La página muestra el estado de la impresora tal como lo informó por última vez. Si la impresora informa la anulación más tarde, el registro se escribe entonces.</translation>
    </message>
    <message>
        <source>The printer did not confirm the military ship: nothing was recorded.
The page shows the printer&apos;s state as it last reported it. If the printer reports the military ship later, the record is written then.</source>
        <translation>La impresora no confirmó el despacho militar: no se registró nada.
La página muestra el estado de la impresora tal como lo informó por última vez. Si la impresora informa el despacho militar más tarde, el registro se escribe entonces.</translation>
    </message>
    <message>
        <source>The printer did not confirm the ship: nothing was recorded.
The page shows the printer&apos;s state as it last reported it. If the printer reports the ship later, the record is written then.</source>
        <translation>La impresora no confirmó el despacho: no se registró nada.
La página muestra el estado de la impresora tal como lo informó por última vez. Si la impresora informa el despacho más tarde, el registro se escribe entonces.</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>Sin confirmar</translation>
    </message>
    <message>
        <source>Waiting for the printer</source>
        <translation>Esperando a la impresora</translation>
    </message>
</context>
<context>
    <name>UnsetWarningDialog</name>
    <message>
        <source>Warning:</source>
        <translation>Advertencia:</translation>
    </message>
    <message>
        <source>Some offsets were left unset. These may want to be set before printing.</source>
        <translation>Algunos desplazamientos quedaron sin fijar. Conviene fijarlos antes de imprimir.</translation>
    </message>
</context>
<context>
    <name>UnshipDialog</name>
    <message>
        <source>Unship Printer</source>
        <translation>Anular despacho de impresora</translation>
    </message>
    <message>
        <source>UNSHIP</source>
        <translation>ANULAR DESPACHO</translation>
    </message>
    <message>
        <source>Select a printer by serial number in the drop down below.
Once you unship, do the following
</source>
        <translation>Seleccione una impresora por número de serie en la lista de abajo.
Después de anular el despacho, haga lo siguiente
</translation>
    </message>
    <message>
        <source>	▪ Power off the printer
	▪ Remove any MAX printer from Printers &amp; Scanners
	▪ Power on the printer
</source>
        <translation>	▪ Apague la impresora
	▪ Quite toda impresora MAX de Impresoras y escáneres
	▪ Encienda la impresora
</translation>
    </message>
    <message>
        <source>SerialNumber</source>
        <translation>Número de serie</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Send Update To Printer ?</source>
        <translation>¿Enviar actualización a la impresora?</translation>
    </message>
    <message>
        <source>START</source>
        <translation>INICIAR</translation>
    </message>
    <message>
        <source>Selecting START will download and/or install the following update.</source>
        <translation>Al seleccionar INICIAR se descargará y/o instalará la siguiente actualización.</translation>
    </message>
</context>
<context>
    <name>UsbTestsSection</name>
    <message>
        <source>USB Drive Test</source>
        <translation>Prueba de unidades USB</translation>
    </message>
    <message>
        <source>USB Wrapback Test</source>
        <translation>Prueba de retorno USB</translation>
    </message>
    <message>
        <source>You will need 3 USB Drives, one in the back port not used for WiFi and the other two drives in the front ports. The drives must be named “VEVE” and have the QA folder on them.</source>
        <translation>Necesitará 3 unidades USB: una en el puerto trasero que no se usa para WiFi y las otras dos en los puertos delanteros. Las unidades deben llamarse “VEVE” y contener la carpeta QA.</translation>
    </message>
    <message>
        <source>Use application on machine to complete this test</source>
        <translation>Use la aplicación en la máquina para completar esta prueba</translation>
    </message>
    <message>
        <source>Plug an USB-A to USB-B Cable into the USB-B Port on the printer and a USB-A Port that you wish to test. Press the button to begin the wrapback test</source>
        <translation>Conecte un cable USB-A a USB-B entre el puerto USB-B de la impresora y el puerto USB-A que desee probar. Pulse el botón para comenzar la prueba de retorno</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Are you ready to Military Ship ?</source>
        <translation>¿Listo para el despacho militar?</translation>
    </message>
    <message>
        <source>Are you ready to Ship ?</source>
        <translation>¿Listo para despachar?</translation>
    </message>
    <message>
        <source>Shipping the unit will prevent further QA and communication upon restart
Click OK to confirm shipping of the unit.</source>
        <translation>Despachar la unidad impide más QA y comunicación tras el reinicio
Pulse Aceptar para confirmar el despacho de la unidad.</translation>
    </message>
</context>
<context>
    <name>mainEmbedded</name>
    <message>
        <source>Are you ready to Military Ship ?</source>
        <translation>¿Listo para el despacho militar?</translation>
    </message>
    <message>
        <source>Are you ready to Ship ?</source>
        <translation>¿Listo para despachar?</translation>
    </message>
    <message>
        <source>Shipping the unit will prevent further QA and communication upon restart
Click OK to confirm shipping of the unit, else click cancel.</source>
        <translation>Despachar la unidad impide más QA y comunicación tras el reinicio
Pulse Aceptar para confirmar el despacho de la unidad; si no, pulse Cancelar.</translation>
    </message>
</context>
</TS>
