<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLineFiles</name>
    <message>
        <source>Path %1 does not exist!</source>
        <translation>Der Pfad %1 existiert nicht!</translation>
    </message>
</context>
<context>
    <name>EditorErrors</name>
    <message>
        <source>insufficient memory for requested operation</source>
        <translation>zu wenig Speicher für den gewünschten Vorgang</translation>
    </message>
    <message>
        <source>Region is too large (&gt; 64K)</source>
        <translation>Der Bereich ist zu groß (&gt; 64K)</translation>
    </message>
    <message>
        <source>Current operation will exceed the maximum number of allowed paragraphs</source>
        <translation>Der aktuelle Vorgang würde die größte erlaubte Zahl von Absätzen überschreiten</translation>
    </message>
    <message>
        <source>Cannot join paragraphs. New paragraph size exceeds maximum paragraph size</source>
        <translation>Absätze können nicht verbunden werden. Der neue Absatz wäre größer als die größte Absatzgröße</translation>
    </message>
    <message>
        <source>Current operation will exceed the maximum editor text size</source>
        <translation>Der aktuelle Vorgang würde die größte Textgröße des Editors überschreiten</translation>
    </message>
    <message>
        <source>Current operation will exceed the maximum paragraph size</source>
        <translation>Der aktuelle Vorgang würde die größte Absatzgröße überschreiten</translation>
    </message>
    <message>
        <source>Unknown Error condition</source>
        <translation>Unbekannter Fehlerzustand</translation>
    </message>
    <message>
        <source>The document&apos;s encoding (shown in the status bar) has no form for a character of this text, so the text was not put in. A document saved as UTF-8 takes every character.</source>
        <translation>Die Kodierung des Dokuments (in der Statusleiste angezeigt) kennt ein Zeichen dieses Textes nicht, daher wurde der Text nicht eingefügt. Ein als UTF-8 gespeichertes Dokument nimmt jedes Zeichen auf.</translation>
    </message>
    <message>
        <source>The search pattern or a group named in the replacement is not valid.</source>
        <translation>Das Suchmuster oder eine in der Ersetzung genannte Gruppe ist ungültig.</translation>
    </message>
</context>
<context>
    <name>EditorPrinter</name>
    <message>
        <source>The printer could not begin a new page.</source>
        <translation>Der Drucker konnte keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The printer could not start the print job.</source>
        <translation>Der Drucker konnte den Druckauftrag nicht beginnen.</translation>
    </message>
    <message>
        <source>The print job could not be started: %1 cannot be written.</source>
        <translation>Der Druckauftrag konnte nicht begonnen werden: %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The print job could not be completed.</source>
        <translation>Der Druckauftrag konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Print in &amp;colour</source>
        <translation>In &amp;Farbe drucken</translation>
    </message>
</context>
<context>
    <name>ExportName</name>
    <message>
        <source>it holds a &quot;/&quot;, which would lead into another folder</source>
        <translation>er enthält ein „/“, das in einen anderen Ordner führen würde</translation>
    </message>
    <message>
        <source>it holds a control character</source>
        <translation>er enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <source>it would be &quot;.&quot; or &quot;..&quot;, which name folders</source>
        <translation>er wäre „.“ oder „..“, die Ordner bezeichnen</translation>
    </message>
    <message>
        <source>it would begin with &quot;-&quot;</source>
        <translation>er würde mit „-“ beginnen</translation>
    </message>
    <message>
        <source>the script has no name, which would give a hidden file</source>
        <translation>das Skript hat keinen Namen, was eine versteckte Datei ergäbe</translation>
    </message>
    <message>
        <source>the Script Manager keeps its own data in a file of that name</source>
        <translation>der Script Manager hält seine eigenen Daten in einer Datei dieses Namens</translation>
    </message>
</context>
<context>
    <name>FileNames</name>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 is a folder: only files can be opened.</source>
        <translation>%1 ist ein Ordner: Nur Dateien können geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>FormQuestions</name>
    <message>
        <source>This record was changed elsewhere since this form read it.

Overwrite replaces that change with this form&apos;s values. Keep Theirs closes the form and keeps the other change. Cancel goes back to the form.</source>
        <translation>Dieser Datensatz wurde anderswo geändert, seit dieses Formular ihn gelesen hat.

Überschreiben ersetzt diese Änderung durch die Werte dieses Formulars. Andere behalten schließt das Formular und behält die andere Änderung. Abbrechen kehrt zum Formular zurück.</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Ü&amp;berschreiben</translation>
    </message>
    <message>
        <source>&amp;Keep Theirs</source>
        <translation>&amp;Andere behalten</translation>
    </message>
    <message>
        <source>The %1 file is open for reading only, so this record cannot be deleted.</source>
        <translation>Die Datei %1 ist nur zum Lesen geöffnet, daher kann dieser Datensatz nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The %1 file is open for reading only, so this record cannot be added.</source>
        <translation>Die Datei %1 ist nur zum Lesen geöffnet, daher kann dieser Datensatz nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>The %1 file is open for reading only, so this record cannot be changed.</source>
        <translation>Die Datei %1 ist nur zum Lesen geöffnet, daher kann dieser Datensatz nicht geändert werden.</translation>
    </message>
    <message>
        <source>Discard Changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>The changes in this form have not been saved. Close it and discard them?</source>
        <translation>Die Änderungen in diesem Formular wurden nicht gespeichert. Formular schließen und die Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>%1 open forms hold changes that have not been saved. Close them and discard the changes?</source>
        <translation>%1 offene Formulare enthalten Änderungen, die nicht gespeichert wurden. Formulare schließen und die Änderungen verwerfen?</translation>
    </message>
</context>
<context>
    <name>ImportExportMessages</name>
    <message>
        <source>Import/Export Busy</source>
        <translation>Import/Export beschäftigt</translation>
    </message>
    <message>
        <source>Another import or export is under way in another window. Try again once it has finished.</source>
        <translation>In einem anderen Fenster läuft bereits ein Import oder Export. Versuchen Sie es erneut, wenn er beendet ist.</translation>
    </message>
    <message>
        <source>Import Error</source>
        <translation>Importfehler</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be copied to IMPORT (%2). Nothing was imported.</source>
        <translation>Die Datei „%1“ konnte nicht nach IMPORT kopiert werden (%2). Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Import Not Possible</source>
        <translation>Import nicht möglich</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is %2, not a regular file: only regular files can be imported. Nothing was imported.</source>
        <translation>Die Datei „%1“ ist %2, keine reguläre Datei: Nur reguläre Dateien können importiert werden. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Nothing to Import</source>
        <translation>Nichts zu importieren</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds no text. Nothing was imported.</source>
        <translation>Die Datei „%1“ enthält keinen Text. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Import Binary File?</source>
        <translation>Binärdatei importieren?</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not look like text: %2. Import it as a script all the same?</source>
        <translation>Die Datei „%1“ sieht nicht wie Text aus: %2. Trotzdem als Skript importieren?</translation>
    </message>
    <message>
        <source>The scratch file IMPORT could not be made (%1). Nothing was imported.</source>
        <translation>Die Arbeitsdatei IMPORT konnte nicht angelegt werden (%1). Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Export abgeschlossen</translation>
    </message>
    <message>
        <source> The Selected Source Script
 Has been Exported.

 File: %1
 Folder: %2</source>
        <translation> Das gewählte Quellskript
 wurde exportiert.

 Datei: %1
 Ordner: %2</translation>
    </message>
    <message>
        <source>Export Not Possible</source>
        <translation>Export nicht möglich</translation>
    </message>
    <message>
        <source>The script %1 cannot be exported: the file name made of its name and extension would not name a file in the working folder, since %2. Nothing was written.</source>
        <translation>Das Skript %1 kann nicht exportiert werden: Der Dateiname aus seinem Namen und seiner Erweiterung würde keine Datei im Arbeitsordner bezeichnen, denn %2. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation>Exportfehler</translation>
    </message>
    <message>
        <source>The script %1 was not exported: the file EXPORT could not be written (%2).</source>
        <translation>Das Skript %1 wurde nicht exportiert: Die Datei EXPORT konnte nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>The script %1 was not exported: the file &quot;%2&quot; could not be written (%3). A file of that name from before is unchanged.</source>
        <translation>Das Skript %1 wurde nicht exportiert: Die Datei „%2“ konnte nicht geschrieben werden (%3). Eine frühere Datei dieses Namens ist unverändert.</translation>
    </message>
    <message>
        <source>The file IMPORT could not be read (%1). Nothing was imported.</source>
        <translation>Die Datei IMPORT konnte nicht gelesen werden (%1). Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The script %1 cannot be exported: its file &quot;%2&quot; would replace a file of the program&apos;s own: %3. Nothing was written.</source>
        <translation>Das Skript %1 kann nicht exportiert werden: Seine Datei „%2“ würde eine Datei des Programms selbst ersetzen: %3. Es wurde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>ImportSource</name>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>it is a program (an ELF file)</source>
        <translation>sie ist ein Programm (eine ELF-Datei)</translation>
    </message>
    <message>
        <source>it holds NUL bytes</source>
        <translation>sie enthält NUL-Bytes</translation>
    </message>
</context>
<context>
    <name>ImportText</name>
    <message>
        <source>1 line of the file was longer than 255 characters and was cut there.</source>
        <translation>1 Zeile der Datei war länger als 255 Zeichen und wurde dort abgeschnitten.</translation>
    </message>
    <message>
        <source>%1 lines of the file were longer than 255 characters and were cut there.</source>
        <translation>%1 Zeilen der Datei waren länger als 255 Zeichen und wurden dort abgeschnitten.</translation>
    </message>
    <message>
        <source>The file holds more than a source can take in: only its first %1 characters were imported.</source>
        <translation>Die Datei enthält mehr, als ein Quelltext aufnehmen kann: Nur ihre ersten %1 Zeichen wurden importiert.</translation>
    </message>
</context>
<context>
    <name>InOutError</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
</context>
<context>
    <name>InputRules</name>
    <message>
        <source>Enter a line number from 1 to %1.</source>
        <translation>Geben Sie eine Zeilennummer von 1 bis %1 ein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a line number: enter a number from 1 to %2.</source>
        <translation>„%1“ ist keine Zeilennummer: Geben Sie eine Zahl von 1 bis %2 ein.</translation>
    </message>
    <message>
        <source>There is no line %1: the text has lines 1 to %2.</source>
        <translation>Es gibt keine Zeile %1: Der Text hat die Zeilen 1 bis %2.</translation>
    </message>
</context>
<context>
    <name>ListLayout</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Script Type</source>
        <translation>Skripttyp</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>Source Header</source>
        <translation>Quelltextanfang</translation>
    </message>
    <message>
        <source>File Extension</source>
        <translation>Dateierweiterung</translation>
    </message>
</context>
<context>
    <name>MessageTable</name>
    <message>
        <source>File Creation Error</source>
        <translation>Fehler beim Anlegen der Datei</translation>
    </message>
    <message>
        <source>Error: (%ErrorText) creating %File.</source>
        <translation>Fehler: (%ErrorText) beim Anlegen von %File.</translation>
    </message>
    <message>
        <source>Invalid Key</source>
        <translation>Ungültiger Schlüssel</translation>
    </message>
    <message>
        <source>%File key file is invalid. Key must be rebuilt.</source>
        <translation>Die Schlüsseldatei von %File ist ungültig. Der Schlüssel muss neu aufgebaut werden.</translation>
    </message>
    <message>
        <source>Key was not built</source>
        <translation>Schlüssel wurde nicht aufgebaut</translation>
    </message>
    <message>
        <source>Error: (%ErrorText) repairing key for %File.</source>
        <translation>Fehler: (%ErrorText) beim Reparieren des Schlüssels für %File.</translation>
    </message>
    <message>
        <source>Access Denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Could not get write access to %File so trying read-only.</source>
        <translation>Kein Schreibzugriff auf %File, daher wird nur zum Lesen geöffnet.</translation>
    </message>
    <message>
        <source>File Access Error</source>
        <translation>Fehler beim Dateizugriff</translation>
    </message>
    <message>
        <source>File (%File) could not be opened.  Error: %ErrorText.</source>
        <translation>Die Datei (%File) konnte nicht geöffnet werden.  Fehler: %ErrorText.</translation>
    </message>
    <message>
        <source>Transaction cancelled</source>
        <translation>Transaktion abgebrochen</translation>
    </message>
    <message>
        <source>Error: (%ErrorText) attempting to frame the transaction on %File.</source>
        <translation>Fehler: (%ErrorText) beim Einrahmen der Transaktion für %File.</translation>
    </message>
    <message>
        <source>Record Update Error</source>
        <translation>Fehler beim Ändern des Datensatzes</translation>
    </message>
    <message>
        <source>An error was experienced changing this record. Do you want to try to save again?</source>
        <translation>Beim Ändern dieses Datensatzes ist ein Fehler aufgetreten. Möchten Sie erneut versuchen zu speichern?</translation>
    </message>
    <message>
        <source>Record Insert Error</source>
        <translation>Fehler beim Einfügen des Datensatzes</translation>
    </message>
    <message>
        <source>An error was experienced during the creation of a record. Error: %ErrorText.</source>
        <translation>Beim Anlegen eines Datensatzes ist ein Fehler aufgetreten. Fehler: %ErrorText.</translation>
    </message>
    <message>
        <source>Record Retrieval Error</source>
        <translation>Fehler beim Lesen des Datensatzes</translation>
    </message>
    <message>
        <source>Error: (%ErrorText) attempting to access a record from the %File file.  Returning to previous window.</source>
        <translation>Fehler: (%ErrorText) beim Zugriff auf einen Datensatz der Datei %File.  Zurück zum vorigen Fenster.</translation>
    </message>
    <message>
        <source>View Open Error</source>
        <translation>Fehler beim Öffnen der Ansicht</translation>
    </message>
    <message>
        <source>Error: (%ErrorText) attempting to open the current VIEW. Filter and Range Limits ignored.</source>
        <translation>Fehler: (%ErrorText) beim Öffnen der aktuellen Ansicht. Filter und Bereichsgrenzen werden nicht beachtet.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the highlighted record?</source>
        <translation>Möchten Sie den markierten Datensatz wirklich löschen?</translation>
    </message>
    <message>
        <source>Record Delete Error</source>
        <translation>Fehler beim Löschen des Datensatzes</translation>
    </message>
    <message>
        <source>An error was experienced deleting this record. Do you want to try to delete it again?</source>
        <translation>Beim Löschen dieses Datensatzes ist ein Fehler aufgetreten. Möchten Sie erneut versuchen, ihn zu löschen?</translation>
    </message>
    <message>
        <source>Newer File Version</source>
        <translation>Neuere Dateiversion</translation>
    </message>
    <message>
        <source>%File was written by a newer version of this program. It is opened read-only, so that nothing in it is changed.</source>
        <translation>%File wurde von einer neueren Version dieses Programms geschrieben. Die Datei wird nur zum Lesen geöffnet, damit nichts darin geändert wird.</translation>
    </message>
    <message>
        <source>File Load Error</source>
        <translation>Fehler beim Laden der Datei</translation>
    </message>
    <message>
        <source>%File File Load Error.  Error: %ErrorText.</source>
        <translation>Fehler beim Laden der Datei %File.  Fehler: %ErrorText.</translation>
    </message>
    <message>
        <source>Damaged File</source>
        <translation>Beschädigte Datei</translation>
    </message>
    <message>
        <source>%File is damaged (%ErrorText). It is opened read-only, so that nothing more is written into it. Restore it from a backup or repair it with the SQLite tools.</source>
        <translation>%File ist beschädigt (%ErrorText). Die Datei wird nur zum Lesen geöffnet, damit nichts mehr hineingeschrieben wird. Stellen Sie sie aus einer Sicherung wieder her oder reparieren Sie sie mit den SQLite-Werkzeugen.</translation>
    </message>
    <message>
        <source>%File is damaged (%ErrorText). Do you want to rebuild its keys now?</source>
        <translation>%File ist beschädigt (%ErrorText). Möchten Sie ihre Schlüssel jetzt neu aufbauen?</translation>
    </message>
    <message>
        <source>%File holds no library (%ErrorText). Do you want to set the file aside, where it is kept as it is, and start a new empty %File file?</source>
        <translation>%File enthält keine Bibliothek (%ErrorText). Möchten Sie die Datei beiseitelegen, wo sie unverändert aufbewahrt wird, und eine neue leere Datei %File beginnen?</translation>
    </message>
    <message>
        <source>The %File file that held no library is kept as %ErrorText. A new empty %File file was started in its place.</source>
        <translation>Die Datei %File, die keine Bibliothek enthielt, wird als %ErrorText aufbewahrt. An ihrer Stelle wurde eine neue leere Datei %File begonnen.</translation>
    </message>
    <message>
        <source>%File is damaged (%ErrorText). Do you want to save every record that can still be read into a new %File file in its place? The damaged file is kept as it is, under a new name. Otherwise it is opened read-only.</source>
        <translation>%File ist beschädigt (%ErrorText). Möchten Sie jeden Datensatz, der sich noch lesen lässt, in eine neue Datei %File an ihrer Stelle retten? Die beschädigte Datei wird unverändert unter einem neuen Namen aufbewahrt. Andernfalls wird sie nur zum Lesen geöffnet.</translation>
    </message>
    <message>
        <source>What could be read of %File is in a new file: %ErrorText.</source>
        <translation>Was von %File gelesen werden konnte, steht in einer neuen Datei: %ErrorText.</translation>
    </message>
    <message>
        <source>What could be read of %File could not be saved (%ErrorText). It is opened read-only, as it was.</source>
        <translation>Was von %File gelesen werden konnte, ließ sich nicht speichern (%ErrorText). Die Datei wird wie bisher nur zum Lesen geöffnet.</translation>
    </message>
    <message>
        <source>Another Data Folder</source>
        <translation>Anderer Datenordner</translation>
    </message>
    <message>
        <source>The Script Manager cannot go on with the %File file in %ErrorText. Do you want to start it on another data folder?</source>
        <translation>Der Script Manager kann mit der Datei %File in %ErrorText nicht weiterarbeiten. Möchten Sie ihn mit einem anderen Datenordner starten?</translation>
    </message>
    <message>
        <source>  Press OK to end this application</source>
        <translation>  Drücken Sie OK, um das Programm zu beenden</translation>
    </message>
</context>
<context>
    <name>OpenProgressWindow</name>
    <message>
        <source>Converting %1 to the current file layout...</source>
        <translation>%1 wird in den aktuellen Dateiaufbau umgewandelt ...</translation>
    </message>
    <message>
        <source>Rebuilding the keys of %1...</source>
        <translation>Die Schlüssel von %1 werden neu aufgebaut ...</translation>
    </message>
    <message>
        <source>Checking %1: the program did not end properly last time...</source>
        <translation>%1 wird geprüft: Das Programm wurde beim letzten Mal nicht ordnungsgemäß beendet ...</translation>
    </message>
    <message>
        <source>Saving what can be read of %1 into a new file...</source>
        <translation>Was von %1 lesbar ist, wird in eine neue Datei gerettet ...</translation>
    </message>
    <message>
        <source>Setting the keys of %1 right...</source>
        <translation>Die Schlüssel von %1 werden berichtigt ...</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>%1 wird geöffnet</translation>
    </message>
</context>
<context>
    <name>OpenWaitWindow</name>
    <message>
        <source>Waiting for another program to finish with %1...</source>
        <translation>Warten, bis ein anderes Programm mit %1 fertig ist ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>%1 wird geöffnet</translation>
    </message>
</context>
<context>
    <name>PageDecors</name>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Report on: %1</source>
        <translation>Bericht über: %1</translation>
    </message>
</context>
<context>
    <name>PrinterSetup</name>
    <message>
        <source>Print Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
</context>
<context>
    <name>Procedures</name>
    <message>
        <source>Not Available</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not available yet in this version of the Script Manager.</source>
        <translation>„%1“ ist in dieser Version des Script Managers noch nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>ProgramNotice</name>
    <message>
        <source>Copyright (c) 2026 The Zyn suite developers</source>
        <translation>Copyright (c) 2026 Die Entwickler der Zyn-Suite</translation>
    </message>
    <message>
        <source>Free software under the MIT License: see Licensing Information</source>
        <translation>Freie Software unter der MIT-Lizenz: siehe Lizenzinformationen</translation>
    </message>
    <message>
        <source>(c) The Zyn suite developers</source>
        <translation>(c) Die Entwickler der Zyn-Suite</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Go to Line Number</source>
        <translation>Gehe zu Zeilennummer</translation>
    </message>
    <message>
        <source>Enter Line Number (1 to %1)</source>
        <translation>Zeilennummer eingeben (1 bis %1)</translation>
    </message>
    <message>
        <source>Tab Size</source>
        <translation>Tabulatorgröße</translation>
    </message>
    <message>
        <source>Enter Tab Size</source>
        <translation>Tabulatorgröße eingeben</translation>
    </message>
    <message>
        <source>Word Wrap Column</source>
        <translation>Umbruchspalte</translation>
    </message>
    <message>
        <source>Word Wrap at Column:</source>
        <translation>Zeilenumbruch bei Spalte:</translation>
    </message>
    <message>
        <source>

The changes are kept for the next start.</source>
        <translation>

Die Änderungen werden für den nächsten Start aufbewahrt.</translation>
    </message>
    <message>
        <source>Not all of the changes to &quot;%1&quot; fit in the editor; they are kept for the next start.</source>
        <translation>Nicht alle Änderungen an „%1“ passen in den Editor; sie werden für den nächsten Start aufbewahrt.</translation>
    </message>
    <message>
        <source>A recovery file of an earlier run cannot be used: %1.
%2</source>
        <translation>Eine Wiederherstellungsdatei eines früheren Laufs kann nicht verwendet werden: %1.
%2</translation>
    </message>
    <message>
        <source>ZynEdit ended without saving the changes to &quot;%1&quot; (last changed %2). The file was changed or removed since: the changes are not applied to it, but they can open in a new document.</source>
        <translation>ZynEdit wurde beendet, ohne die Änderungen an „%1“ zu speichern (zuletzt geändert %2). Die Datei wurde seitdem geändert oder entfernt: Die Änderungen werden nicht auf sie angewendet, können aber in einem neuen Dokument geöffnet werden.</translation>
    </message>
    <message>
        <source>ZynEdit ended without saving the changes to &quot;%1&quot; (last changed %2).</source>
        <translation>ZynEdit wurde beendet, ohne die Änderungen an „%1“ zu speichern (zuletzt geändert %2).</translation>
    </message>
    <message>
        <source>The text is the same as the file&apos;s.</source>
        <translation>Der Text ist derselbe wie der der Datei.</translation>
    </message>
    <message>
        <source>The recovery file %1 cannot be removed: %2</source>
        <translation>Die Wiederherstellungsdatei %1 kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Recover Unsaved Changes</source>
        <translation>Ungespeicherte Änderungen wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Recover as &amp;New Document</source>
        <translation>Als &amp;neues Dokument wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Später</translation>
    </message>
</context>
<context>
    <name>QtKeyTables</name>
    <message>
        <source>Cannot read the key tables from %1: %2</source>
        <translation>Die Tastentabellen können nicht aus %1 gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>RegexSearcher</name>
    <message>
        <source>in the replacement, a $ must be followed by a group&apos;s number, a {name} or a second $</source>
        <translation>in der Ersetzung muss auf ein $ die Nummer einer Gruppe, ein {Name} oder ein zweites $ folgen</translation>
    </message>
    <message>
        <source>the replacement names a group number the pattern does not have</source>
        <translation>die Ersetzung nennt eine Gruppennummer, die das Muster nicht hat</translation>
    </message>
    <message>
        <source>the replacement names a group the pattern does not have</source>
        <translation>die Ersetzung nennt eine Gruppe, die das Muster nicht hat</translation>
    </message>
</context>
<context>
    <name>ReleaseInfo</name>
    <message>
        <source>December 2026</source>
        <translation>Dezember 2026</translation>
    </message>
    <message>
        <source>64-bit Release</source>
        <translation>64-Bit-Ausgabe</translation>
    </message>
    <message>
        <source>32-bit Release</source>
        <translation>32-Bit-Ausgabe</translation>
    </message>
</context>
<context>
    <name>ReportOutput</name>
    <message>
        <source>A new page could not be started.</source>
        <translation>Eine neue Seite konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The PDF file could not be started.</source>
        <translation>Die PDF-Datei konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Script Name:</source>
        <translation>Skriptname:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Script Type:</source>
        <translation>Skripttyp:</translation>
    </message>
    <message>
        <source>Revision:</source>
        <translation>Revision:</translation>
    </message>
    <message>
        <source>Extension:</source>
        <translation>Erweiterung:</translation>
    </message>
    <message>
        <source>Printing Scripts by Type</source>
        <translation>Skripte nach Typ werden gedruckt</translation>
    </message>
    <message>
        <source>Scripts Sorted by Script Type - Zyn Script Manager</source>
        <translation>Skripte nach Skripttyp sortiert - Zyn Script Manager</translation>
    </message>
    <message>
        <source>Printing Scripts by Name</source>
        <translation>Skripte nach Namen werden gedruckt</translation>
    </message>
    <message>
        <source>Scripts Sorted by Name - Zyn Script Manager</source>
        <translation>Skripte nach Namen sortiert - Zyn Script Manager</translation>
    </message>
    <message>
        <source>Printing Script Types</source>
        <translation>Skripttypen werden gedruckt</translation>
    </message>
    <message>
        <source>Active Script Types Report - Zyn Script Manager</source>
        <translation>Bericht der aktiven Skripttypen - Zyn Script Manager</translation>
    </message>
    <message>
        <source>Printing Selected Script</source>
        <translation>Gewähltes Skript wird gedruckt</translation>
    </message>
    <message>
        <source>Script Name</source>
        <translation>Skriptname</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Script Type</source>
        <translation>Skripttyp</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>File Extension</source>
        <translation>Dateierweiterung</translation>
    </message>
</context>
<context>
    <name>ScriptList</name>
    <message>
        <source>(damaged record)</source>
        <translation>(beschädigter Datensatz)</translation>
    </message>
</context>
<context>
    <name>SearchCommands</name>
    <message>
        <source>Search string &apos;%1&apos; not found</source>
        <translation>Suchtext „%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>The pattern cannot be used (at character %1): %2</source>
        <translation>Das Muster kann nicht verwendet werden (bei Zeichen %1): %2</translation>
    </message>
</context>
<context>
    <name>SelectImportFile</name>
    <message>
        <source>Please Select a Script to Import</source>
        <translation>Bitte wählen Sie ein Skript zum Importieren</translation>
    </message>
    <message>
        <source>Any File (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Copying %1 to IMPORT</source>
        <translation>%1 wird nach IMPORT kopiert</translation>
    </message>
</context>
<context>
    <name>StoreWords</name>
    <message>
        <source>the record is damaged: its fields do not match the checksum written with them</source>
        <translation>der Datensatz ist beschädigt: seine Felder passen nicht zu der mit ihnen geschriebenen Prüfsumme</translation>
    </message>
</context>
<context>
    <name>TextFileEditor</name>
    <message>
        <source>Lines too long for the editor were split into several lines.</source>
        <translation>Für den Editor zu lange Zeilen wurden auf mehrere Zeilen aufgeteilt.</translation>
    </message>
    <message>
        <source>The file holds zero bytes, shown as ␀.</source>
        <translation>Die Datei enthält Null-Bytes, angezeigt als ␀.</translation>
    </message>
    <message>
        <source>The file holds an end-of-file mark (Ctrl-Z); what follows it was not read.</source>
        <translation>Die Datei enthält eine Dateiende-Marke (Strg-Z); was danach folgt, wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>So that the file is not changed, the document is read-only; it can only be saved under another name.</source>
        <translation>Damit die Datei nicht verändert wird, ist das Dokument schreibgeschützt; es kann nur unter einem anderen Namen gespeichert werden.</translation>
    </message>
    <message>
        <source>Its bytes are not %1 text</source>
        <translation>Seine Bytes sind kein %1-Text</translation>
    </message>
    <message>
        <source>Its bytes are not UTF-8 text: line %1 holds bytes that are not</source>
        <translation>Seine Bytes sind kein UTF-8-Text: Zeile %1 enthält Bytes, die es nicht sind</translation>
    </message>
</context>
<context>
    <name>WindowRuntime</name>
    <message>
        <source>Another Data Folder</source>
        <translation>Anderer Datenordner</translation>
    </message>
</context>
<context>
    <name>zyn::TAboutBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open %1 in the web browser</source>
        <translation>%1 im Webbrowser öffnen</translation>
    </message>
    <message>
        <source>Open the maker&apos;s web page</source>
        <translation>Die Webseite der Entwickler öffnen</translation>
    </message>
    <message>
        <source>Version 2.0, %1</source>
        <translation>Version 2.0, %1</translation>
    </message>
</context>
<context>
    <name>zyn::TBrowseScripts</name>
    <message>
        <source>Showing the scripts without a type</source>
        <translation>Angezeigt werden die Skripte ohne Typ</translation>
    </message>
    <message>
        <source>Showing the scripts of type %1 (%2)</source>
        <translation>Angezeigt werden die Skripte vom Typ %1 (%2)</translation>
    </message>
    <message>
        <source>Browse Scripts</source>
        <translation>Skripte durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Lö&amp;schen</translation>
    </message>
    <message>
        <source>By Script Type</source>
        <translation>Nach Skripttyp</translation>
    </message>
    <message>
        <source>By Script Name</source>
        <translation>Nach Skriptname</translation>
    </message>
    <message>
        <source>&amp;Select Types</source>
        <translation>&amp;Typen wählen</translation>
    </message>
    <message>
        <source>&amp;Print Script</source>
        <translation>Skript dr&amp;ucken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>zyn::TBrowseTypes</name>
    <message>
        <source>QuickScan Records by pressing the key for the first character in the name</source>
        <translation>Schnellsuche: Drücken Sie die Taste des ersten Zeichens im Namen</translation>
    </message>
    <message>
        <source>By Type</source>
        <translation>Nach Typ</translation>
    </message>
    <message>
        <source>Browse Script Types</source>
        <translation>Skripttypen durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Lö&amp;schen</translation>
    </message>
</context>
<context>
    <name>zyn::TChildWindow</name>
    <message>
        <source>%1 (read-only)</source>
        <translation>%1 (schreibgeschützt)</translation>
    </message>
    <message>
        <source>This cannot be undone. Go on?</source>
        <translation>Das kann nicht rückgängig gemacht werden. Fortfahren?</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since it was read or saved.
Do you wish to overwrite it with this text?</source>
        <translation>%1 wurde von einem anderen Programm geändert, seit die Datei gelesen oder gespeichert wurde.
Möchten Sie sie mit diesem Text überschreiben?</translation>
    </message>
    <message>
        <source>%1 has been changed by another program.
Do you wish to read it again and lose your changes?</source>
        <translation>%1 wurde von einem anderen Programm geändert.
Möchten Sie die Datei neu lesen und Ihre Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>%1 has changed, do you wish to save?</source>
        <translation>%1 wurde geändert. Möchten Sie speichern?</translation>
    </message>
    <message>
        <source>The undo history is full: the oldest changes can no longer be undone</source>
        <translation>Der Rückgängig-Verlauf ist voll: Die ältesten Änderungen können nicht mehr rückgängig gemacht werden</translation>
    </message>
    <message>
        <source>%1 has been deleted by another program since it was read or saved.
Do you wish to save it again with this text?</source>
        <translation>%1 wurde von einem anderen Programm gelöscht, seit die Datei gelesen oder gespeichert wurde.
Möchten Sie sie mit diesem Text neu speichern?</translation>
    </message>
    <message>
        <source>%1 is read again as %2: the changes made to it are lost. Go on?</source>
        <translation>%1 wird erneut als %2 gelesen: Die Änderungen daran gehen verloren. Fortfahren?</translation>
    </message>
    <message>
        <source>%1 The document is left as it was.</source>
        <translation>%1 Das Dokument bleibt, wie es war.</translation>
    </message>
    <message>
        <source>%1. Nothing was saved.</source>
        <translation>%1. Es wurde nichts gespeichert.</translation>
    </message>
</context>
<context>
    <name>zyn::TEncodingMenu</name>
    <message>
        <source>&amp;Reopen with Encoding</source>
        <translation>Mit Kodierung &amp;neu öffnen</translation>
    </message>
    <message>
        <source>&amp;Save with Encoding</source>
        <translation>Mit Kodierung &amp;speichern</translation>
    </message>
</context>
<context>
    <name>zyn::TFindDialog</name>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur &amp;ganzes Wort</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Groß-/&amp;Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Aufwärts</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>A&amp;bwärts</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>&amp;Regulärer Ausdruck</translation>
    </message>
</context>
<context>
    <name>zyn::TFindRowDialog</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Groß-/&amp;Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Aufwärts</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>A&amp;bwärts</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>zyn::TFixedFontDialog</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Fett kursiv</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>Schrift&amp;art:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>Schrift&amp;schnitt:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
</context>
<context>
    <name>zyn::TGetText</name>
    <message>
        <source>Script Full Text Search</source>
        <translation>Volltextsuche in Skripten</translation>
    </message>
    <message>
        <source>How to Search for Text in a Script?</source>
        <translation>Wie sucht man Text in einem Skript?</translation>
    </message>
    <message>
        <source>  Enter the text that must appear EXACTLY in the script.  The program
will then display a Browse Box that contains only scripts containing that
supplied text string.  Example:   PROCEDURE DoSomething;</source>
        <translation>  Geben Sie den Text ein, der GENAU so im Skript vorkommen muss. Das Programm
zeigt dann eine Liste, die nur die Skripte enthält, in denen dieser
Text vorkommt.  Beispiel:   PROCEDURE DoSomething;</translation>
    </message>
    <message>
        <source>Search for Text in a Script</source>
        <translation>Text in einem Skript suchen</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
</context>
<context>
    <name>zyn::TGotoLineDialog</name>
    <message>
        <source>Go to Line</source>
        <translation>Gehe zu Zeile</translation>
    </message>
    <message>
        <source>&amp;Line number (1 to %1):</source>
        <translation>&amp;Zeilennummer (1 bis %1):</translation>
    </message>
</context>
<context>
    <name>zyn::THelpViewer</name>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Help not available&lt;/h2&gt;&lt;p&gt;The help file %1 is not installed with this program.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Hilfe nicht verfügbar&lt;/h2&gt;&lt;p&gt;Die Hilfedatei %1 ist mit diesem Programm nicht installiert.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>%1 - Help</source>
        <translation>%1 - Hilfe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
</context>
<context>
    <name>zyn::TImpExport</name>
    <message>
        <source>Import/Export Script</source>
        <translation>Skript importieren/exportieren</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xportieren</translation>
    </message>
    <message>
        <source>Hint: Type text in a name to find a script.  Use backspace to clear.</source>
        <translation>Tipp: Tippen Sie Text aus einem Namen, um ein Skript zu finden.  Mit der Rücktaste löschen.</translation>
    </message>
</context>
<context>
    <name>zyn::TKeyCommand</name>
    <message>
        <source>Zyn Editor Keyboard Commands</source>
        <translation>Tastaturbefehle des Zyn Editors</translation>
    </message>
    <message>
        <source>[Standard Keyboard Commands]</source>
        <translation>[Standard-Tastaturbefehle]</translation>
    </message>
    <message>
        <source>Home - Move to first character in line</source>
        <translation>Pos1 - Zum ersten Zeichen der Zeile</translation>
    </message>
    <message>
        <source>End - Move to last character in line</source>
        <translation>Ende - Zum letzten Zeichen der Zeile</translation>
    </message>
    <message>
        <source>Del - Delete next character</source>
        <translation>Entf - Nächstes Zeichen löschen</translation>
    </message>
    <message>
        <source>Backspace - Delete previous character</source>
        <translation>Rücktaste - Vorheriges Zeichen löschen</translation>
    </message>
    <message>
        <source>Page Up - Move to previous page</source>
        <translation>Bild auf - Zur vorherigen Seite</translation>
    </message>
    <message>
        <source>Page Down - Move to next page</source>
        <translation>Bild ab - Zur nächsten Seite</translation>
    </message>
    <message>
        <source>Ctrl+Page Up - Move to first line on page</source>
        <translation>Strg+Bild auf - Zur ersten Zeile der Seite</translation>
    </message>
    <message>
        <source>Ctrl+Page Down - Move to last line on page</source>
        <translation>Strg+Bild ab - Zur letzten Zeile der Seite</translation>
    </message>
    <message>
        <source>Ctrl+Home - Move to beginning of document</source>
        <translation>Strg+Pos1 - Zum Anfang des Dokuments</translation>
    </message>
    <message>
        <source>Ctrl+End - Move to end of document</source>
        <translation>Strg+Ende - Zum Ende des Dokuments</translation>
    </message>
    <message>
        <source>Tab - Insert tab</source>
        <translation>Tab - Tabulator einfügen</translation>
    </message>
    <message>
        <source>Insert - Toggle character insert mode</source>
        <translation>Einfg - Einfügemodus umschalten</translation>
    </message>
    <message>
        <source>Up Arrow - Move one line up</source>
        <translation>Pfeil hoch - Eine Zeile nach oben</translation>
    </message>
    <message>
        <source>Down Arrow - Move one line down</source>
        <translation>Pfeil runter - Eine Zeile nach unten</translation>
    </message>
    <message>
        <source>Left Arrow - Move one character to the left</source>
        <translation>Pfeil links - Ein Zeichen nach links</translation>
    </message>
    <message>
        <source>Right Arrow - Move one character to the right</source>
        <translation>Pfeil rechts - Ein Zeichen nach rechts</translation>
    </message>
    <message>
        <source>Ctrl+Left Arrow - Move one word to the left</source>
        <translation>Strg+Pfeil links - Ein Wort nach links</translation>
    </message>
    <message>
        <source>Ctrl+Right Arrow - Move one word to the right</source>
        <translation>Strg+Pfeil rechts - Ein Wort nach rechts</translation>
    </message>
    <message>
        <source>Ctrl+C - Copy marked text to clipboard</source>
        <translation>Strg+C - Markierten Text in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Ctrl+X - Cut marked text to clipboard</source>
        <translation>Strg+X - Markierten Text in die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>Ctrl+V - Paste clipboard contents</source>
        <translation>Strg+V - Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Shift+Insert - Paste clipboard contents</source>
        <translation>Umschalt+Einfg - Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Ctrl+Y - Delete current line</source>
        <translation>Strg+Y - Aktuelle Zeile löschen</translation>
    </message>
    <message>
        <source>Ctrl+U - Undo last change</source>
        <translation>Strg+U - Letzte Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Ctrl+R - Restore last change</source>
        <translation>Strg+R - Letzte Änderung wiederherstellen</translation>
    </message>
    <message>
        <source>[Block Marking Commands]</source>
        <translation>[Befehle zum Markieren]</translation>
    </message>
    <message>
        <source>Shift+Left Arrow - Mark previous character</source>
        <translation>Umschalt+Pfeil links - Vorheriges Zeichen markieren</translation>
    </message>
    <message>
        <source>Shift+Right Arrow - Mark next character</source>
        <translation>Umschalt+Pfeil rechts - Nächstes Zeichen markieren</translation>
    </message>
    <message>
        <source>Shift+Home - Mark to beginning of line</source>
        <translation>Umschalt+Pos1 - Bis zum Zeilenanfang markieren</translation>
    </message>
    <message>
        <source>Shift+End - Mark to end of line</source>
        <translation>Umschalt+Ende - Bis zum Zeilenende markieren</translation>
    </message>
    <message>
        <source>Shift+Page Up - Mark to beginning of page</source>
        <translation>Umschalt+Bild auf - Bis zum Seitenanfang markieren</translation>
    </message>
    <message>
        <source>Shift+Page Down - Mark to end of page</source>
        <translation>Umschalt+Bild ab - Bis zum Seitenende markieren</translation>
    </message>
    <message>
        <source>Shift+Up Arrow - Mark up to previous line</source>
        <translation>Umschalt+Pfeil hoch - Bis zur vorherigen Zeile markieren</translation>
    </message>
    <message>
        <source>Shift+Down Arrow - Mark down to next line</source>
        <translation>Umschalt+Pfeil runter - Bis zur nächsten Zeile markieren</translation>
    </message>
    <message>
        <source>Shift+Ctrl+Home - Mark to beginning of document</source>
        <translation>Umschalt+Strg+Pos1 - Bis zum Dokumentanfang markieren</translation>
    </message>
    <message>
        <source>Shift+Ctrl+End - Mark to end of document</source>
        <translation>Umschalt+Strg+Ende - Bis zum Dokumentende markieren</translation>
    </message>
    <message>
        <source>Shift+Ctrl+Page Up - Mark to top of page</source>
        <translation>Umschalt+Strg+Bild auf - Bis zum oberen Seitenrand markieren</translation>
    </message>
    <message>
        <source>Shift+Ctrl+Page Down - Mark to bottom of page</source>
        <translation>Umschalt+Strg+Bild ab - Bis zum unteren Seitenrand markieren</translation>
    </message>
    <message>
        <source>[Bookmark Commands]</source>
        <translation>[Lesezeichenbefehle]</translation>
    </message>
    <message>
        <source>Alt+0 - Set bookmark 0</source>
        <translation>Alt+0 - Lesezeichen 0 setzen</translation>
    </message>
    <message>
        <source>Alt+1 - Set bookmark 1</source>
        <translation>Alt+1 - Lesezeichen 1 setzen</translation>
    </message>
    <message>
        <source>Alt+2 - Set bookmark 2</source>
        <translation>Alt+2 - Lesezeichen 2 setzen</translation>
    </message>
    <message>
        <source>Alt+3 - Set bookmark 3</source>
        <translation>Alt+3 - Lesezeichen 3 setzen</translation>
    </message>
    <message>
        <source>Alt+4 - Set bookmark 4</source>
        <translation>Alt+4 - Lesezeichen 4 setzen</translation>
    </message>
    <message>
        <source>Alt+5 - Set bookmark 5</source>
        <translation>Alt+5 - Lesezeichen 5 setzen</translation>
    </message>
    <message>
        <source>Alt+6 - Set bookmark 6</source>
        <translation>Alt+6 - Lesezeichen 6 setzen</translation>
    </message>
    <message>
        <source>Alt+7 - Set bookmark 7</source>
        <translation>Alt+7 - Lesezeichen 7 setzen</translation>
    </message>
    <message>
        <source>Alt+8 - Set bookmark 8</source>
        <translation>Alt+8 - Lesezeichen 8 setzen</translation>
    </message>
    <message>
        <source>Alt+9 - Set bookmark 9</source>
        <translation>Alt+9 - Lesezeichen 9 setzen</translation>
    </message>
    <message>
        <source>Ctrl+0 - Go to bookmark 0</source>
        <translation>Strg+0 - Zu Lesezeichen 0 gehen</translation>
    </message>
    <message>
        <source>Ctrl+1 - Go to bookmark 1</source>
        <translation>Strg+1 - Zu Lesezeichen 1 gehen</translation>
    </message>
    <message>
        <source>Ctrl+2 - Go to bookmark 2</source>
        <translation>Strg+2 - Zu Lesezeichen 2 gehen</translation>
    </message>
    <message>
        <source>Ctrl+3 - Go to bookmark 3</source>
        <translation>Strg+3 - Zu Lesezeichen 3 gehen</translation>
    </message>
    <message>
        <source>Ctrl+4 - Go to bookmark 4</source>
        <translation>Strg+4 - Zu Lesezeichen 4 gehen</translation>
    </message>
    <message>
        <source>Ctrl+5 - Go to bookmark 5</source>
        <translation>Strg+5 - Zu Lesezeichen 5 gehen</translation>
    </message>
    <message>
        <source>Ctrl+6 - Go to bookmark 6</source>
        <translation>Strg+6 - Zu Lesezeichen 6 gehen</translation>
    </message>
    <message>
        <source>Ctrl+7 - Go to bookmark 7</source>
        <translation>Strg+7 - Zu Lesezeichen 7 gehen</translation>
    </message>
    <message>
        <source>Ctrl+8 - Go to bookmark 8</source>
        <translation>Strg+8 - Zu Lesezeichen 8 gehen</translation>
    </message>
    <message>
        <source>Ctrl+9 - Go to bookmark 9</source>
        <translation>Strg+9 - Zu Lesezeichen 9 gehen</translation>
    </message>
    <message>
        <source>Editor Keyboard Commands</source>
        <translation>Tastaturbefehle</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Ctrl+Backspace - Delete previous word</source>
        <translation>Strg+Rücktaste - Vorheriges Wort löschen</translation>
    </message>
    <message>
        <source>Ctrl+Delete - Delete next word</source>
        <translation>Strg+Entf - Nächstes Wort löschen</translation>
    </message>
    <message>
        <source>Ctrl+Z - Undo last change</source>
        <translation>Strg+Z - Letzte Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z, Ctrl+Y - Restore last change</source>
        <translation>Strg+Umschalt+Z, Strg+Y - Letzte Änderung wiederherstellen</translation>
    </message>
</context>
<context>
    <name>zyn::TLicense</name>
    <message>
        <source>Script Manager License</source>
        <translation>Lizenz des Script Managers</translation>
    </message>
    <message>
        <source>Right-click for Find, Print, Move and Goto</source>
        <translation>Rechtsklick für Suchen, Drucken, Bewegen und Gehe zu</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>zyn::TLoadFileWindow</name>
    <message>
        <source>%1% Completed</source>
        <translation>%1 % erledigt</translation>
    </message>
    <message>
        <source>Progress...</source>
        <translation>Fortschritt ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Processing Records</source>
        <translation>Datensätze werden verarbeitet</translation>
    </message>
</context>
<context>
    <name>zyn::TLocateScript</name>
    <message>
        <source>Locate a Script by Name - Start Typing Text in the Name to Locate</source>
        <translation>Skript nach Namen finden - Tippen Sie Text aus dem gesuchten Namen</translation>
    </message>
    <message>
        <source>Hint: Type text in a name to find the script.  Use backspace to clear.</source>
        <translation>Tipp: Tippen Sie Text aus einem Namen, um das Skript zu finden.  Mit der Rücktaste löschen.</translation>
    </message>
</context>
<context>
    <name>zyn::TMain</name>
    <message>
        <source>Go to the First Page</source>
        <translation>Zur ersten Seite</translation>
    </message>
    <message>
        <source>Go to the Prior Page</source>
        <translation>Zur vorigen Seite</translation>
    </message>
    <message>
        <source>Go to the Prior Record</source>
        <translation>Zum vorigen Datensatz</translation>
    </message>
    <message>
        <source>Go to the Next Record</source>
        <translation>Zum nächsten Datensatz</translation>
    </message>
    <message>
        <source>Go to the Next Page</source>
        <translation>Zur nächsten Seite</translation>
    </message>
    <message>
        <source>Go to the Last Page</source>
        <translation>Zur letzten Seite</translation>
    </message>
    <message>
        <source>Select This Record</source>
        <translation>Diesen Datensatz auswählen</translation>
    </message>
    <message>
        <source>Insert a New Record</source>
        <translation>Neuen Datensatz einfügen</translation>
    </message>
    <message>
        <source>Edit This Record</source>
        <translation>Diesen Datensatz bearbeiten</translation>
    </message>
    <message>
        <source>Delete This Record</source>
        <translation>Diesen Datensatz löschen</translation>
    </message>
    <message>
        <source>Previous value</source>
        <translation>Vorheriger Wert</translation>
    </message>
    <message>
        <source>Zyn Script Manager 2.0</source>
        <translation>Zyn Script Manager 2.0</translation>
    </message>
    <message>
        <source>Browse Scripts</source>
        <translation>Skripte durchsuchen</translation>
    </message>
    <message>
        <source>Browse Script Types</source>
        <translation>Skripttypen durchsuchen</translation>
    </message>
    <message>
        <source>Locate Script by Name</source>
        <translation>Skript nach Namen finden</translation>
    </message>
    <message>
        <source>Search for Text in Scripts</source>
        <translation>Text in Skripten suchen</translation>
    </message>
    <message>
        <source>Import/Export Scripts</source>
        <translation>Skripte importieren/exportieren</translation>
    </message>
    <message>
        <source>Report sorted by Type</source>
        <translation>Bericht nach Typ sortiert</translation>
    </message>
    <message>
        <source>Report sorted by Name</source>
        <translation>Bericht nach Namen sortiert</translation>
    </message>
    <message>
        <source>Script Types Report</source>
        <translation>Bericht der Skripttypen</translation>
    </message>
    <message>
        <source>About Script Manager</source>
        <translation>Über den Script Manager</translation>
    </message>
    <message>
        <source>Licensing Information</source>
        <translation>Lizenzinformationen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Setup Printer or Exit</source>
        <translation>Drucker einrichten oder beenden</translation>
    </message>
    <message>
        <source>&amp;Print Setup ...</source>
        <translation>&amp;Druckereinrichtung ...</translation>
    </message>
    <message>
        <source>Setup printer</source>
        <translation>Drucker einrichten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit Script Manager</source>
        <translation>Script Manager beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Perform Standard Edit Operations</source>
        <translation>Übliche Bearbeitungsbefehle</translation>
    </message>
    <message>
        <source>&amp;Zyn Edit</source>
        <translation>&amp;Zyn Edit</translation>
    </message>
    <message>
        <source>Run the Zyn Ascii Editor</source>
        <translation>Den Zyn Ascii Editor starten</translation>
    </message>
    <message>
        <source>&amp;Notepad</source>
        <translation>&amp;Texteditor</translation>
    </message>
    <message>
        <source>Run the desktop&apos;s text editor</source>
        <translation>Den Texteditor des Desktops starten</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Remove Item to the Clipboard</source>
        <translation>Auswahl in die Zwischenablage verschieben</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy Item to the Clipboard</source>
        <translation>Auswahl in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Paste contents of the Clipboard</source>
        <translation>Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>&amp;Send Email</source>
        <translation>E-&amp;Mail senden</translation>
    </message>
    <message>
        <source>Send an Email Message</source>
        <translation>Eine E-Mail-Nachricht senden</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Listen</translation>
    </message>
    <message>
        <source>Browse Files</source>
        <translation>Dateien durchsuchen</translation>
    </message>
    <message>
        <source>Browse &amp;Scripts</source>
        <translation>&amp;Skripte durchsuchen</translation>
    </message>
    <message>
        <source>Browse Script Manager Database</source>
        <translation>Die Datenbank des Script Managers durchsuchen</translation>
    </message>
    <message>
        <source>Browse Script &amp;Types</source>
        <translation>Skript&amp;typen durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Locate Script by Name</source>
        <translation>Skript nach &amp;Namen finden</translation>
    </message>
    <message>
        <source>Locate a Script by Name</source>
        <translation>Ein Skript nach Namen finden</translation>
    </message>
    <message>
        <source>Sea&amp;rch for Text in Scripts</source>
        <translation>Te&amp;xt in Skripten suchen</translation>
    </message>
    <message>
        <source>Search for Text in a Script</source>
        <translation>Text in einem Skript suchen</translation>
    </message>
    <message>
        <source>&amp;Import/Export Scripts</source>
        <translation>Skripte &amp;importieren/exportieren</translation>
    </message>
    <message>
        <source>Import and Export Scripts</source>
        <translation>Skripte importieren und exportieren</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>Be&amp;richte</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Select Reports</source>
        <translation>Berichte wählen</translation>
    </message>
    <message>
        <source>Script Reports</source>
        <translation>Skriptberichte</translation>
    </message>
    <message>
        <source>Report sorted by &amp;Type</source>
        <translation>Bericht nach &amp;Typ sortiert</translation>
    </message>
    <message>
        <source>Print ordered by By Type</source>
        <translation>Nach Typ geordnet drucken</translation>
    </message>
    <message>
        <source>Report sorted by &amp;Name</source>
        <translation>Bericht nach &amp;Namen sortiert</translation>
    </message>
    <message>
        <source>Print ordered by Script Names</source>
        <translation>Nach Skriptnamen geordnet drucken</translation>
    </message>
    <message>
        <source>Script &amp;Types Report</source>
        <translation>Bericht der Skript&amp;typen</translation>
    </message>
    <message>
        <source>Report of Script Types</source>
        <translation>Bericht der Skripttypen</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Create and Arrange windows</source>
        <translation>Fenster anlegen und anordnen</translation>
    </message>
    <message>
        <source>T&amp;ile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Tile all open windows</source>
        <translation>Alle offenen Fenster nebeneinander anordnen</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>Cascade all open windows</source>
        <translation>Alle offenen Fenster überlappend anordnen</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>Symbole &amp;anordnen</translation>
    </message>
    <message>
        <source>Align all window icons</source>
        <translation>Alle Fenstersymbole ausrichten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help, version and license</source>
        <translation>Hilfe, Version und Lizenz</translation>
    </message>
    <message>
        <source>&amp;Table of Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>View the contents of the help file</source>
        <translation>Den Inhalt der Hilfedatei anzeigen</translation>
    </message>
    <message>
        <source>&amp;About Script Manager</source>
        <translation>Ü&amp;ber den Script Manager</translation>
    </message>
    <message>
        <source>About the Zyn Script Manager: version and notice</source>
        <translation>Über den Zyn Script Manager: Version und Hinweis</translation>
    </message>
    <message>
        <source>&amp;Licensing Information</source>
        <translation>&amp;Lizenzinformationen</translation>
    </message>
    <message>
        <source>View the Software License</source>
        <translation>Die Softwarelizenz anzeigen</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
</context>
<context>
    <name>zyn::TMainForm</name>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Batch files (*.bat)</source>
        <translation>Batchdateien (*.bat)</translation>
    </message>
    <message>
        <source>Ini files (*.ini)</source>
        <translation>Ini-Dateien (*.ini)</translation>
    </message>
    <message>
        <source>Log files (*.log)</source>
        <translation>Protokolldateien (*.log)</translation>
    </message>
    <message>
        <source>RTF files (*.rtf *.RTF)</source>
        <translation>RTF-Dateien (*.rtf *.RTF)</translation>
    </message>
    <message>
        <source>Zyn Ascii Editor</source>
        <translation>Zyn Ascii Editor</translation>
    </message>
    <message>
        <source>%1

The built-in key tables are used instead.</source>
        <translation>%1

Stattdessen werden die eingebauten Tastentabellen verwendet.</translation>
    </message>
    <message>
        <source>Not found yet, opened as soon as it exists: %1</source>
        <translation>Noch nicht vorhanden, wird geöffnet, sobald es die Datei gibt: %1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save %1 As</source>
        <translation>%1 speichern unter</translation>
    </message>
    <message>
        <source>Save the text under another name?</source>
        <translation>Den Text unter einem anderen Namen speichern?</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter ...</translation>
    </message>
    <message>
        <source>%1 was saved, but its backup could not take its name (%2); an older backup stays as it was.</source>
        <translation>%1 wurde gespeichert, aber die Sicherungskopie konnte ihren Namen nicht erhalten (%2); eine ältere Sicherungskopie bleibt unverändert.</translation>
    </message>
    <message>
        <source>%1 was saved, but the system could not confirm that it is on the disk yet (%2).</source>
        <translation>%1 wurde gespeichert, aber das System konnte nicht bestätigen, dass die Datei schon auf der Festplatte steht (%2).</translation>
    </message>
    <message>
        <source>No backup of it can be made</source>
        <translation>Es kann keine Sicherungskopie angelegt werden</translation>
    </message>
    <message>
        <source>Its backup %1 cannot be made</source>
        <translation>Die Sicherungskopie %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 has not been saved. %2: %3.
Do you wish to save it without a backup?</source>
        <translation>%1 wurde nicht gespeichert. %2: %3.
Möchten Sie ohne Sicherungskopie speichern?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Pos: %1:%2</source>
        <translation>Pos: %1:%2</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Lines: %1</source>
        <translation>Zeilen: %1</translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>Größe: %1</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Open|Open file</source>
        <translation>Öffnen|Datei öffnen</translation>
    </message>
    <message>
        <source>Save|Save current file</source>
        <translation>Speichern|Aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>Print File</source>
        <translation>Datei drucken</translation>
    </message>
    <message>
        <source>Cut|Cut selected text to clipboard</source>
        <translation>Ausschneiden|Markierten Text in die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>Copy|Copy selected text to clipboard</source>
        <translation>Kopieren|Markierten Text in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste|Paste from clipboard at caret position</source>
        <translation>Einfügen|Aus der Zwischenablage an der Schreibmarke einfügen</translation>
    </message>
    <message>
        <source>Split View Window</source>
        <translation>Fenster teilen</translation>
    </message>
    <message>
        <source>Cascade Windows</source>
        <translation>Fenster überlappend anordnen</translation>
    </message>
    <message>
        <source>Help with Editor Keyboard Commands</source>
        <translation>Hilfe zu den Tastaturbefehlen des Editors</translation>
    </message>
    <message>
        <source>Exit|Exit application</source>
        <translation>Beenden|Programm beenden</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>File related commands</source>
        <translation>Befehle für Dateien</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Eine neue Datei anlegen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen ...</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Speichern &amp;unter ...</translation>
    </message>
    <message>
        <source>Save current file under a different name</source>
        <translation>Aktuelle Datei unter einem anderen Namen speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close the current file</source>
        <translation>Aktuelle Datei schließen</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken ...</translation>
    </message>
    <message>
        <source>Print current file</source>
        <translation>Aktuelle Datei drucken</translation>
    </message>
    <message>
        <source>P&amp;rint setup...</source>
        <translation>Druck&amp;einrichtung ...</translation>
    </message>
    <message>
        <source>Setup printer options</source>
        <translation>Druckeroptionen einrichten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit Zyn Edit</source>
        <translation>Zyn Edit beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Editing commands</source>
        <translation>Bearbeitungsbefehle</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo last edit operation</source>
        <translation>Letzte Bearbeitung rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cancel last undo operation</source>
        <translation>Letztes Rückgängigmachen aufheben</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut selected text to clipboard</source>
        <translation>Markierten Text in die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy selected text to clipboard</source>
        <translation>Markierten Text in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Paste from clipboard to insert position</source>
        <translation>Aus der Zwischenablage an der Einfügestelle einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Lö&amp;schen</translation>
    </message>
    <message>
        <source>Delete selected text</source>
        <translation>Markierten Text löschen</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>Select all text</source>
        <translation>Den ganzen Text markieren</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Search related commands</source>
        <translation>Befehle zum Suchen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen ...</translation>
    </message>
    <message>
        <source>Find text in current file</source>
        <translation>Text in der aktuellen Datei suchen</translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <translation>&amp;Ersetzen ...</translation>
    </message>
    <message>
        <source>Find text in current file and replace</source>
        <translation>Text in der aktuellen Datei suchen und ersetzen</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Repeat find operation</source>
        <translation>Suche wiederholen</translation>
    </message>
    <message>
        <source>Find pre&amp;vious</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>Repeat find operation in the other direction</source>
        <translation>Suche in die andere Richtung wiederholen</translation>
    </message>
    <message>
        <source>&amp;Go to line...</source>
        <translation>&amp;Gehe zu Zeile ...</translation>
    </message>
    <message>
        <source>Go to specified line in current file</source>
        <translation>Zur angegebenen Zeile der aktuellen Datei gehen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Set user preferences</source>
        <translation>Einstellungen festlegen</translation>
    </message>
    <message>
        <source>&amp;Automatic Indent</source>
        <translation>&amp;Automatisch einrücken</translation>
    </message>
    <message>
        <source>Toggle the auto-indentation mode</source>
        <translation>Automatisches Einrücken ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Auto &amp;Backup</source>
        <translation>&amp;Sicherungskopie</translation>
    </message>
    <message>
        <source>Toggle backup file creation</source>
        <translation>Anlegen von Sicherungskopien ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Remove trailing b&amp;lanks</source>
        <translation>&amp;Leerzeichen am Zeilenende entfernen</translation>
    </message>
    <message>
        <source>Remove blanks and tabs at the ends of lines in the files opened from now on</source>
        <translation>Leerzeichen und Tabulatoren am Ende der Zeilen in den von nun an geöffneten Dateien entfernen</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>Sc&amp;hriftart ...</translation>
    </message>
    <message>
        <source>Set editor font</source>
        <translation>Schriftart des Editors festlegen</translation>
    </message>
    <message>
        <source>&amp;Tab Control</source>
        <translation>&amp;Tabulatoren</translation>
    </message>
    <message>
        <source>Set tab options</source>
        <translation>Tabulatoroptionen festlegen</translation>
    </message>
    <message>
        <source>&amp;Fixed tabs</source>
        <translation>&amp;Feste Tabulatoren</translation>
    </message>
    <message>
        <source>Enable fixed tab option</source>
        <translation>Feste Tabulatoren einschalten</translation>
    </message>
    <message>
        <source>&amp;Real tabs</source>
        <translation>&amp;Echte Tabulatoren</translation>
    </message>
    <message>
        <source>Enable real tab option</source>
        <translation>Echte Tabulatoren einschalten</translation>
    </message>
    <message>
        <source>&amp;Smart tabs</source>
        <translation>&amp;Intelligente Tabulatoren</translation>
    </message>
    <message>
        <source>Enable smart tab option</source>
        <translation>Intelligente Tabulatoren einschalten</translation>
    </message>
    <message>
        <source>Tab Si&amp;ze...</source>
        <translation>Tabulator&amp;größe ...</translation>
    </message>
    <message>
        <source>Set tab size</source>
        <translation>Tabulatorgröße festlegen</translation>
    </message>
    <message>
        <source>&amp;Wordwrap</source>
        <translation>&amp;Zeilenumbruch</translation>
    </message>
    <message>
        <source>Toggle wordwrap mode</source>
        <translation>Zeilenumbruch ein- oder ausschalten</translation>
    </message>
    <message>
        <source>W&amp;rap to Window</source>
        <translation>Am &amp;Fenster umbrechen</translation>
    </message>
    <message>
        <source>Toggle wrap to window mode</source>
        <translation>Umbruch an der Fensterbreite ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Wrap at &amp;Column...</source>
        <translation>&amp;Umbruch bei Spalte ...</translation>
    </message>
    <message>
        <source>Set wordwrap column</source>
        <translation>Umbruchspalte festlegen</translation>
    </message>
    <message>
        <source>&amp;Keys</source>
        <translation>Tastenbele&amp;gung</translation>
    </message>
    <message>
        <source>Choose the keys of the menus and the editor</source>
        <translation>Die Tasten der Menüs und des Editors wählen</translation>
    </message>
    <message>
        <source>&amp;Desktop keys (Ctrl+Z Undo, Ctrl+Y Redo)</source>
        <translation>&amp;Desktop-Tasten (Strg+Z Rückgängig, Strg+Y Wiederholen)</translation>
    </message>
    <message>
        <source>Use the keys of the other programs of the desktop</source>
        <translation>Die Tasten der anderen Programme des Desktops verwenden</translation>
    </message>
    <message>
        <source>&amp;Classic keys (Ctrl+U Undo, Ctrl+Y Delete line)</source>
        <translation>&amp;Klassische Tasten (Strg+U Rückgängig, Strg+Y Zeile löschen)</translation>
    </message>
    <message>
        <source>Use the editor&apos;s classic keys</source>
        <translation>Die klassischen Tasten des Editors verwenden</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Window related commands such as Tile and Cascade</source>
        <translation>Befehle für Fenster, etwa Nebeneinander und Überlappend</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>Arrange windows to overlap</source>
        <translation>Fenster überlappend anordnen</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Arrange windows without overlap</source>
        <translation>Fenster ohne Überlappung anordnen</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>Symbole &amp;anordnen</translation>
    </message>
    <message>
        <source>Arrange window icons at bottom of main window</source>
        <translation>Fenstersymbole am unteren Rand des Hauptfensters anordnen</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Alle &amp;minimieren</translation>
    </message>
    <message>
        <source>Minimize all windows</source>
        <translation>Alle Fenster minimieren</translation>
    </message>
    <message>
        <source>&amp;Split Active Window</source>
        <translation>Aktives Fenster &amp;teilen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help related commands</source>
        <translation>Befehle für die Hilfe</translation>
    </message>
    <message>
        <source>&amp;Table of Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Display the Table of Contents</source>
        <translation>Das Inhaltsverzeichnis anzeigen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Display Program Info</source>
        <translation>Programminformationen anzeigen</translation>
    </message>
    <message>
        <source>Speed buttons</source>
        <translation>Schaltflächen</translation>
    </message>
    <message>
        <source>The line end the file is written with</source>
        <translation>Das Zeilenende, mit dem die Datei geschrieben wird</translation>
    </message>
    <message>
        <source>The settings are not kept: %1 cannot be read</source>
        <translation>Die Einstellungen werden nicht behalten: %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The settings could not be written to %1</source>
        <translation>Die Einstellungen konnten nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>How the file&apos;s bytes are read as characters; click to read or save the file in another encoding</source>
        <translation>Wie die Bytes der Datei als Zeichen gelesen werden; klicken, um die Datei in einer anderen Kodierung zu lesen oder zu speichern</translation>
    </message>
    <message>
        <source>Reading %1%</source>
        <translation>Lesen %1%</translation>
    </message>
    <message>
        <source>Reopen with &amp;Encoding</source>
        <translation>Mit &amp;Kodierung neu öffnen</translation>
    </message>
    <message>
        <source>Save with Enco&amp;ding</source>
        <translation>Mit K&amp;odierung speichern</translation>
    </message>
    <message>
        <source>Keep Changes for Reco&amp;very</source>
        <translation>Änderungen zur &amp;Wiederherstellung aufbewahren</translation>
    </message>
    <message>
        <source>Keep unsaved changes in the state folder, to recover after a crash</source>
        <translation>Ungespeicherte Änderungen im Statusordner aufbewahren, um sie nach einem Absturz wiederherzustellen</translation>
    </message>
    <message>
        <source>Restore Last &amp;Session</source>
        <translation>Letzte Sitzung wie&amp;derherstellen</translation>
    </message>
    <message>
        <source>Open the documents of the last session when started without files</source>
        <translation>Beim Start ohne Dateien die Dokumente der letzten Sitzung öffnen</translation>
    </message>
    <message>
        <source>Line &amp;Numbers</source>
        <translation>Zeile&amp;nnummern</translation>
    </message>
    <message>
        <source>Show the numbers of the lines beside the text</source>
        <translation>Die Nummern der Zeilen neben dem Text anzeigen</translation>
    </message>
    <message>
        <source>Unsaved changes cannot be kept for recovery in %1: %2</source>
        <translation>Ungespeicherte Änderungen können nicht zur Wiederherstellung in %1 aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>These files of the last session are gone and were left out:</source>
        <translation>Diese Dateien der letzten Sitzung sind nicht mehr vorhanden und wurden ausgelassen:</translation>
    </message>
    <message>
        <source>Open this file again</source>
        <translation>Diese Datei erneut öffnen</translation>
    </message>
    <message>
        <source>&amp;Highlighting</source>
        <translation>Synta&amp;xhervorhebung</translation>
    </message>
    <message>
        <source>Colour the text by its language</source>
        <translation>Den Text nach seiner Sprache einfärben</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Keine</translation>
    </message>
</context>
<context>
    <name>zyn::TNameLocator</name>
    <message>
        <source>Locate a Script</source>
        <translation>Ein Skript finden</translation>
    </message>
    <message>
        <source>  To locate a script start typing in its name.
With each key you press the search list will
shrink to fit the chosen pattern.</source>
        <translation>  Um ein Skript zu finden, tippen Sie seinen Namen.
Mit jeder Taste schrumpft die Liste auf
die Namen, die zum Muster passen.</translation>
    </message>
    <message>
        <source>Locate:</source>
        <translation>Finden:</translation>
    </message>
    <message>
        <source>Locate a Script by Name</source>
        <translation>Ein Skript nach Namen finden</translation>
    </message>
</context>
<context>
    <name>zyn::TPrintReport</name>
    <message>
        <source>Report Progress...</source>
        <translation>Berichtsfortschritt ...</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1 % erledigt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Script %1 - Zyn Script Manager</source>
        <translation>Skript %1 - Zyn Script Manager</translation>
    </message>
</context>
<context>
    <name>zyn::TPrintRowsDialog</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print range</source>
        <translation>Druckbereich</translation>
    </message>
    <message>
        <source>&amp;All lines (%1)</source>
        <translation>&amp;Alle Zeilen (%1)</translation>
    </message>
    <message>
        <source>&amp;Selected lines (%1)</source>
        <translation>&amp;Markierte Zeilen (%1)</translation>
    </message>
    <message>
        <source>&amp;Lines</source>
        <translation>&amp;Zeilen</translation>
    </message>
    <message>
        <source>&amp;from</source>
        <translation>&amp;von</translation>
    </message>
    <message>
        <source>&amp;to</source>
        <translation>&amp;bis</translation>
    </message>
    <message>
        <source>Pre&amp;view before printing</source>
        <translation>Vorschau vor dem &amp;Drucken</translation>
    </message>
</context>
<context>
    <name>zyn::TReplaceDialog</name>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur &amp;ganzes Wort</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Groß-/&amp;Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>A&amp;lle ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>Ersetzen &amp;durch:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>&amp;Regulärer Ausdruck</translation>
    </message>
</context>
<context>
    <name>zyn::TReportPreview</name>
    <message>
        <source>Whole Page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Page Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Print Preview - %1</source>
        <translation>Druckvorschau - %1</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Vorige</translation>
    </message>
    <message>
        <source>Prior page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Page shown</source>
        <translation>Angezeigte Seite</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Letzte Seite</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken ...</translation>
    </message>
    <message>
        <source>Print the report</source>
        <translation>Den Bericht drucken</translation>
    </message>
    <message>
        <source>&amp;Save as PDF...</source>
        <translation>Als &amp;PDF speichern ...</translation>
    </message>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Den Bericht als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close the preview</source>
        <translation>Die Vorschau schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Report Progress...</source>
        <translation>Berichtsfortschritt ...</translation>
    </message>
    <message>
        <source>Printing %1...</source>
        <translation>%1 wird gedruckt ...</translation>
    </message>
    <message>
        <source>Print Error</source>
        <translation>Druckfehler</translation>
    </message>
    <message>
        <source>The report was not printed. %1</source>
        <translation>Der Bericht wurde nicht gedruckt. %1</translation>
    </message>
    <message>
        <source>Saving %1...</source>
        <translation>%1 wird gespeichert ...</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Fehler beim Speichern</translation>
    </message>
    <message>
        <source>%1 could not be written. %2</source>
        <translation>%1 konnte nicht geschrieben werden. %2</translation>
    </message>
    <message>
        <source>The lines were not printed. %1</source>
        <translation>Die Zeilen wurden nicht gedruckt. %1</translation>
    </message>
    <message>
        <source>Print in co&amp;lour</source>
        <translation>In &amp;Farbe drucken</translation>
    </message>
</context>
<context>
    <name>zyn::TScriptList</name>
    <message>
        <source>Browsing Records</source>
        <translation>Datensätze durchsuchen</translation>
    </message>
    <message>
        <source>Print Script</source>
        <translation>Skript drucken</translation>
    </message>
</context>
<context>
    <name>zyn::TScriptListWindow</name>
    <message>
        <source>&amp;Print Script</source>
        <translation>Skript dr&amp;ucken</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Lö&amp;schen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>zyn::TScriptsApplication</name>
    <message>
        <source>Script Manager</source>
        <translation>Script Manager</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>zyn::TSearchDialogs</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>zyn::TSearchForText</name>
    <message>
        <source>Script Text Search</source>
        <translation>Textsuche in Skripten</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft ...</translation>
    </message>
    <message>
        <source>Scripts Sorted by Name</source>
        <translation>Skripte nach Namen sortiert</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xportieren</translation>
    </message>
    <message>
        <source>Re&amp;set Search</source>
        <translation>Suche &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>Enter Search &amp;Text</source>
        <translation>Such&amp;text eingeben</translation>
    </message>
    <message>
        <source>No script&apos;s source holds “%1”.</source>
        <translation>Kein Quelltext eines Skripts enthält „%1“.</translation>
    </message>
    <message>
        <source>Scripts whose source holds “%1” (in any letter case):</source>
        <translation>Skripte, deren Quelltext „%1“ enthält (in beliebiger Schreibung):</translation>
    </message>
</context>
<context>
    <name>zyn::TSelectTypes</name>
    <message>
        <source>Script Types</source>
        <translation>Skripttypen</translation>
    </message>
    <message>
        <source>Select a Type of Script</source>
        <translation>Einen Skripttyp wählen</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Auswählen</translation>
    </message>
</context>
<context>
    <name>zyn::TSplashScreen</name>
    <message>
        <source>Version 2.0</source>
        <translation>Version 2.0</translation>
    </message>
</context>
<context>
    <name>zyn::TTextViewer</name>
    <message>
        <source>Line %1 has %2 characters; the first %3 are shown.</source>
        <translation>Zeile %1 hat %2 Zeichen; die ersten %3 werden angezeigt.</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Bewegen</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Anfang</translation>
    </message>
    <message>
        <source>Page &amp;Up</source>
        <translation>Seite &amp;hoch</translation>
    </message>
    <message>
        <source>Page &amp;Down</source>
        <translation>Seite &amp;runter</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>&amp;Goto</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found below this line.</source>
        <translation>„%1“ wurde unterhalb dieser Zeile nicht gefunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found above this line.</source>
        <translation>„%1“ wurde oberhalb dieser Zeile nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>zyn::TTypeListWindow</name>
    <message>
        <source>Browsing Records</source>
        <translation>Datensätze durchsuchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>zyn::TUpdateScripts</name>
    <message>
        <source>Enter New Script</source>
        <translation>Neues Skript eingeben</translation>
    </message>
    <message>
        <source>Enter New, or Update Existing Script</source>
        <translation>Neues Skript eingeben oder bestehendes ändern</translation>
    </message>
    <message>
        <source>Script Name</source>
        <translation>Skriptname</translation>
    </message>
    <message>
        <source>Script Description</source>
        <translation>Skriptbeschreibung</translation>
    </message>
    <message>
        <source>Revision Date</source>
        <translation>Revisionsdatum</translation>
    </message>
    <message>
        <source>Type of Script</source>
        <translation>Typ des Skripts</translation>
    </message>
    <message>
        <source>File Extension</source>
        <translation>Dateierweiterung</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Revision:</source>
        <translation>Revision:</translation>
    </message>
    <message>
        <source>Revisions are entered like this 1.001.001 - Major/Minor/Subminor</source>
        <translation>Revisionen werden so eingegeben: 1.001.001 - Haupt/Neben/Unterversion</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Dates are entered in MM/DD/YYYY.  Optionally as MM/DD/YY.</source>
        <translation>Datumsangaben werden als MM/TT/JJJJ eingegeben.  Wahlweise als MM/TT/JJ.</translation>
    </message>
    <message>
        <source>Script Type:</source>
        <translation>Skripttyp:</translation>
    </message>
    <message>
        <source>The Type &amp; Extension Fields are Selected Fields.  Change in Types.</source>
        <translation>Typ und Erweiterung werden ausgewählt.  Ändern unter Typen.</translation>
    </message>
    <message>
        <source>Extension:</source>
        <translation>Erweiterung:</translation>
    </message>
    <message>
        <source>Script Source</source>
        <translation>Skriptquelltext</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelltext:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Hinweise:</translation>
    </message>
    <message>
        <source>Choose Type and Extension from the pop-up window.  They are automatically entered for you.</source>
        <translation>Wählen Sie Typ und Erweiterung im Auswahlfenster.  Sie werden dann für Sie eingetragen.</translation>
    </message>
    <message>
        <source>You may Cut and Paste Script Source using Ctrl+X to Cut, Ctrl+C to Copy and Ctrl+V to Paste,</source>
        <translation>Sie können Quelltext mit Strg+X ausschneiden, mit Strg+C kopieren und mit Strg+V einfügen,</translation>
    </message>
    <message>
        <source>to and from any text editor, such as ZynEdit.</source>
        <translation>aus jedem und in jeden Texteditor, etwa ZynEdit.</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelltext</translation>
    </message>
    <message>
        <source>A script&apos;s source holds at most %1 characters; with this it would hold %2. Nothing was inserted.</source>
        <translation>Der Quelltext eines Skripts fasst höchstens %1 Zeichen; damit wären es %2. Es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Adding a Scripts Record</source>
        <translation>Skript-Datensatz hinzufügen</translation>
    </message>
    <message>
        <source>Changing a Scripts Record</source>
        <translation>Skript-Datensatz ändern</translation>
    </message>
    <message>
        <source>Invalid Revision</source>
        <translation>Ungültige Revision</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a revision. Revisions are entered like this 1.001.001 - Major/Minor/Subminor</source>
        <translation>„%1“ ist keine Revision. Revisionen werden so eingegeben: 1.001.001 - Haupt/Neben/Unterversion</translation>
    </message>
    <message>
        <source>Invalid Date</source>
        <translation>Ungültiges Datum</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date. Dates are entered in MM/DD/YYYY.  Optionally as MM/DD/YY.</source>
        <translation>„%1“ ist kein Datum. Datumsangaben werden als MM/TT/JJJJ eingegeben.  Wahlweise als MM/TT/JJ.</translation>
    </message>
    <message>
        <source>This source holds %1 characters; a script&apos;s source holds at most %2. Save it with only its first %2 characters?</source>
        <translation>Dieser Quelltext hat %1 Zeichen; der Quelltext eines Skripts fasst höchstens %2. Nur mit den ersten %2 Zeichen speichern?</translation>
    </message>
    <message>
        <source>Unknown Script Type</source>
        <translation>Unbekannter Skripttyp</translation>
    </message>
    <message>
        <source>No script type has the type “%1” with the extension “%2”, so an export will not know it. Save the script anyway?</source>
        <translation>Kein Skripttyp hat den Typ „%1“ mit der Erweiterung „%2“, daher kennt ein Export ihn nicht. Das Skript trotzdem speichern?</translation>
    </message>
</context>
<context>
    <name>zyn::TUpdateTypes</name>
    <message>
        <source>Add New or Update Type</source>
        <translation>Typ hinzufügen oder ändern</translation>
    </message>
    <message>
        <source>Type of Script - Format</source>
        <translation>Typ des Skripts - Format</translation>
    </message>
    <message>
        <source>File Extension</source>
        <translation>Dateierweiterung</translation>
    </message>
    <message>
        <source>Script Type:</source>
        <translation>Skripttyp:</translation>
    </message>
    <message>
        <source>File Extension:</source>
        <translation>Dateierweiterung:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Adding a Types Record</source>
        <translation>Typ-Datensatz hinzufügen</translation>
    </message>
    <message>
        <source>Changing a Types Record</source>
        <translation>Typ-Datensatz ändern</translation>
    </message>
</context>
<context>
    <name>zyn::TZynApplication</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>zyn::edit::TAboutBox</name>
    <message>
        <source>About Zyn Edit</source>
        <translation>Über Zyn Edit</translation>
    </message>
    <message>
        <source>Zyn suite developers</source>
        <translation>Zyn-Suite-Entwickler</translation>
    </message>
    <message>
        <source>Free software (MIT)</source>
        <translation>Freie Software (MIT)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Zyn Edit V%1</source>
        <translation>Zyn Edit V%1</translation>
    </message>
</context>
</TS>
