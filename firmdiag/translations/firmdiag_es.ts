<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>FIRMDiagLogSaver</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n línea</numerusform>
            <numerusform>%n líneas</numerusform>
        </translation>
    </message>
    <message>
        <source>Log saved to the USB drive: %1 (%2)</source>
        <translation>Registro guardado en la unidad USB: %1 (%2)</translation>
    </message>
    <message>
        <source>Could not write to the USB drive (%1: %2). </source>
        <translation>No se pudo escribir en la unidad USB (%1: %2). </translation>
    </message>
    <message>
        <source>Log not saved: cannot make the folder %1</source>
        <translation>Registro no guardado: no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>Log not saved: %1: %2</source>
        <translation>Registro no guardado: %1: %2</translation>
    </message>
    <message>
        <source>Log saved to %1 (%2); no VEVE drive with a QA folder</source>
        <translation>Registro guardado en %1 (%2); no hay ninguna unidad VEVE con carpeta QA</translation>
    </message>
    <message>
        <source>Log saved to %1 (%2)</source>
        <translation>Registro guardado en %1 (%2)</translation>
    </message>
</context>
<context>
    <name>LogPanel</name>
    <message>
        <source>All lines</source>
        <translation>Todas las líneas</translation>
    </message>
    <message>
        <source>RFID results</source>
        <translation>Resultados RFID</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Errores</translation>
    </message>
    <message>
        <source>Newest</source>
        <translation>Más recientes</translation>
    </message>
</context>
<context>
    <name>firmdiagtexts</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n línea</numerusform>
            <numerusform>%n líneas</numerusform>
        </translation>
    </message>
    <message>
        <source>No reads yet</source>
        <translation>Aún no hay lecturas</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n read(s) found</source>
        <translation>
            <numerusform>%1 de %n lectura encontrada</numerusform>
            <numerusform>%1 de %n lecturas encontradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Last %n read(s): %1 % found</source>
        <translation>
            <numerusform>Última lectura: %1 % encontrada</numerusform>
            <numerusform>Últimas %n lecturas: %1 % encontradas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 hidden</source>
        <translation>%1 ocultas</translation>
    </message>
    <message>
        <source>Oldest %1 dropped: the log keeps the newest %2</source>
        <translation>Se descartaron las %1 más antiguas: el registro conserva las %2 más recientes</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tune Mode ON</source>
        <translation>Modo de sintonía ACTIVADO</translation>
    </message>
    <message>
        <source>Tune Mode OFF</source>
        <translation>Modo de sintonía DESACTIVADO</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>Guardar registro</translation>
    </message>
</context>
</TS>
