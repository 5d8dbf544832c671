<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlarmDetails</name>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Alarm Details</source>
        <translation>Alarmdetails</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Volume: </source>
        <translation>Lautstärke: </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Volume value</source>
        <translation>Wert der Lautstärke</translation>
    </message>
    <message>
        <source>Let the altimeter play the tone</source>
        <translation>Den Ton auf dem Höhenmesser abspielen</translation>
    </message>
    <message>
        <source>Please enter a valid number</source>
        <translation>Bitte eine gültige Zahl eingeben</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>Fuß</translation>
    </message>
    <message>
        <source>Stop Test</source>
        <translation>Test anhalten</translation>
    </message>
    <message>
        <source>Stop waiting for the altimeter and close its port</source>
        <translation>Nicht länger auf den Höhenmesser warten und seinen Anschluss schließen</translation>
    </message>
    <message>
        <source>The altimeter is busy with an upload. Press Test again once it has ended.</source>
        <translation>Der Höhenmesser ist mit einer Übertragung beschäftigt. Drücken Sie erneut „Testen“, sobald sie beendet ist.</translation>
    </message>
    <message>
        <source>The altimeter is busy. Press Test again once it is done.</source>
        <translation>Der Höhenmesser ist beschäftigt. Drücken Sie erneut „Testen“, sobald er fertig ist.</translation>
    </message>
    <message>
        <source>Sending the test tone…</source>
        <translation>Testton wird gesendet…</translation>
    </message>
    <message>
        <source>Stopping the test tone…</source>
        <translation>Testton wird angehalten…</translation>
    </message>
    <message>
        <source>The alarm in the alarm editor has not been saved.</source>
        <translation>Der Alarm im Alarm-Editor ist nicht gespeichert.</translation>
    </message>
    <message>
        <source>If you close the alarm editor now, what you entered is lost.</source>
        <translation>Wenn Sie den Alarm-Editor jetzt schließen, geht verloren, was Sie eingegeben haben.</translation>
    </message>
    <message>
        <source>Close Without Saving</source>
        <translation>Ohne Speichern schließen</translation>
    </message>
    <message>
        <source>Use a point: %1</source>
        <translation>Bitte mit Punkt schreiben: %1</translation>
    </message>
    <message>
        <source>Which of the altimeter&apos;s tones, %1 to %2, the alarm plays</source>
        <translation>Der Ton des Höhenmessers, den der Alarm spielt: %1 bis %2</translation>
    </message>
    <message>
        <source>How loud the alarm sounds, from 0 to %1</source>
        <translation>Lautstärke des Alarms, 0 bis %1</translation>
    </message>
    <message>
        <source>Close the Editor Without Saving?</source>
        <translation>Editor ohne Speichern schließen?</translation>
    </message>
    <message numerus="yes">
        <source>Altitude must be between 0 and %n meters</source>
        <translation>
            <numerusform>Die Höhe muss zwischen 0 und %n Meter liegen</numerusform>
            <numerusform>Die Höhe muss zwischen 0 und %n Metern liegen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Altitude must be between 0 and %n feet</source>
        <translation>
            <numerusform>Die Höhe muss zwischen 0 und %n Fuß liegen</numerusform>
            <numerusform>Die Höhe muss zwischen 0 und %n Fuß liegen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Duration must be between 0 and %n seconds</source>
        <translation>
            <numerusform>Die Dauer muss zwischen 0 und %n Sekunde liegen</numerusform>
            <numerusform>Die Dauer muss zwischen 0 und %n Sekunden liegen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AlarmTableModel</name>
    <message>
        <source>Select alarm %1</source>
        <translation>Alarm %1 auswählen</translation>
    </message>
    <message>
        <source>Altitude (m)</source>
        <translation>Höhe (m)</translation>
    </message>
    <message>
        <source>Altitude (ft)</source>
        <translation>Höhe (ft)</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Changed, not on the altimeter yet</source>
        <translation>Geändert, noch nicht auf dem Höhenmesser</translation>
    </message>
    <message>
        <source>Selected alarm</source>
        <translation>Ausgewählter Alarm</translation>
    </message>
    <message>
        <source>The one selected alarm: Edit and Delete act on it</source>
        <translation>Der ausgewählte Alarm, auf den „Bearbeiten“ und „Löschen“ wirken</translation>
    </message>
    <message>
        <source>How long the alarm sounds, in seconds</source>
        <translation>Dauer des Alarms in Sekunden</translation>
    </message>
    <message>
        <source>Which of the altimeter&apos;s tones, %1 to %2, the alarm plays</source>
        <translation>Der Ton des Höhenmessers, den der Alarm spielt: %1 bis %2</translation>
    </message>
    <message>
        <source>How loud the alarm sounds, from 0 to %1</source>
        <translation>Lautstärke des Alarms, 0 bis %1</translation>
    </message>
    <message>
        <source>Space or Return sorts the alarms by altitude, low to high or high to low</source>
        <translation>Leertaste oder Eingabetaste sortiert die Alarme nach Höhe, aufsteigend oder absteigend</translation>
    </message>
</context>
<context>
    <name>AlarmTableView</name>
    <message>
        <source>Alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Sort by Altitude</source>
        <translation>Nach Höhe sortieren</translation>
    </message>
    <message>
        <source>Space or Return sorts the alarms by altitude, low to high or high to low</source>
        <translation>Leertaste oder Eingabetaste sortiert die Alarme nach Höhe, aufsteigend oder absteigend</translation>
    </message>
</context>
<context>
    <name>AltimeterSession</name>
    <message>
        <source>The settings the altimeter held before this upload could not be backed up. %1</source>
        <translation>Die Einstellungen, die der Höhenmesser vor dieser Übertragung hatte, konnten nicht gesichert werden. %1</translation>
    </message>
    <message>
        <source>The settings on screen changed while it ran: press Upload to send them too.</source>
        <translation>Die angezeigten Einstellungen haben sich währenddessen geändert: Drücken Sie „Übertragen“, um auch sie zu senden.</translation>
    </message>
</context>
<context>
    <name>AppBar</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Back to the connect screen</source>
        <translation>Zurück zum Verbindungsbildschirm</translation>
    </message>
    <message>
        <source>Altimeter %1 on %2</source>
        <translation>Höhenmesser %1 an %2</translation>
    </message>
    <message>
        <source>Altimeter %1, unplugged</source>
        <translation>Höhenmesser %1, ausgesteckt</translation>
    </message>
    <message>
        <source>Undo, Redo, Review, Revert, Settings Files and Quit</source>
        <translation>Rückgängig, Wiederholen, Ansehen, Zurücksetzen, Einstellungsdateien und Beenden</translation>
    </message>
    <message>
        <source>Undo, redo, review or revert your changes; save the settings to a file, or open a saved file or a backup; quit</source>
        <translation>Änderungen rückgängig machen, wiederholen, ansehen oder zurücksetzen; die Einstellungen in einer Datei speichern oder eine gespeicherte Datei bzw. eine Sicherung öffnen; das Programm beenden</translation>
    </message>
</context>
<context>
    <name>BackupStore</name>
    <message>
        <source>Cannot save a backup in &quot;%1&quot;: the folder cannot be made.</source>
        <translation>Die Sicherung kann nicht in „%1“ gespeichert werden: Der Ordner lässt sich nicht anlegen.</translation>
    </message>
    <message>
        <source>Cannot save a backup: the settings carry no time of saving.</source>
        <translation>Die Sicherung kann nicht gespeichert werden: Den Einstellungen fehlt der Zeitpunkt des Speicherns.</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>ChangeWording</name>
    <message>
        <source>%1 %2</source>
        <comment>an altitude and its unit</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>ft</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1, %2, tone %3, volume %4</source>
        <translation>%1, %2, Ton %3, Lautstärke %4</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Metric Units: %1 → %2</source>
        <translation>Metrische Einheiten: %1 → %2</translation>
    </message>
    <message>
        <source>Climb Beeps: %1 → %2</source>
        <translation>Steigtöne: %1 → %2</translation>
    </message>
    <message>
        <source>Hard Deck Speed: %1 → %2</source>
        <translation>Hard-Deck-Tempo: %1 → %2</translation>
    </message>
    <message>
        <source>duration %1 → %2</source>
        <translation>Dauer %1 → %2</translation>
    </message>
    <message>
        <source>tone %1 → %2</source>
        <translation>Ton %1 → %2</translation>
    </message>
    <message>
        <source>volume %1 → %2</source>
        <translation>Lautstärke %1 → %2</translation>
    </message>
    <message>
        <source>Alarm at %1 changed: %2</source>
        <translation>Alarm bei %1 geändert: %2</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the changed fields of one alarm</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Alarm added: %1</source>
        <translation>Alarm hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Alarm removed: %1</source>
        <translation>Alarm entfernt: %1</translation>
    </message>
    <message>
        <source>switched on</source>
        <translation>eingeschaltet</translation>
    </message>
    <message>
        <source>switched off</source>
        <translation>ausgeschaltet</translation>
    </message>
    <message>
        <source>Metric Units: %1</source>
        <translation>Metrische Einheiten: %1</translation>
    </message>
    <message>
        <source>Climb Beeps: %1</source>
        <translation>Steigtöne: %1</translation>
    </message>
    <message>
        <source>Hard Deck Speed: %1</source>
        <translation>Hard-Deck-Tempo: %1</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarm %1</translation>
    </message>
    <message>
        <source>No alarm</source>
        <comment>the side of a change where an alarm is missing</comment>
        <translation>Kein Alarm</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Reads, edits and uploads the settings of a Corvane audible altimeter plugged in by USB.</source>
        <translation>Liest, bearbeitet und überträgt die Einstellungen eines per USB angeschlossenen akustischen Höhenmessers von Corvane.</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Load the serial library libserialport from &lt;path&gt;: a file, a folder holding it, or a library name. Takes the place of LIBSERIALPORT_PATH, with the same rules.</source>
        <translation>Lädt die serielle Bibliothek libserialport aus &lt;path&gt;: eine Datei, ein Ordner, der sie enthält, oder ein Bibliotheksname. Tritt an die Stelle von LIBSERIALPORT_PATH, nach denselben Regeln.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>path</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Try --help.</source>
        <translation>Siehe --help.</translation>
    </message>
    <message>
        <source>The window needs a desktop session, and none was found (DISPLAY and WAYLAND_DISPLAY are not set). The commands list, read, write and test work without one: see corvane-classic --help.</source>
        <translation>Das Fenster braucht eine Desktop-Sitzung, und es wurde keine gefunden (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt). Die Befehle list, read, write und test funktionieren auch ohne: siehe corvane-classic --help.</translation>
    </message>
</context>
<context>
    <name>ConnectErrorDialog</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Device not found or connection failed</source>
        <translation>Gerät nicht gefunden oder Verbindung fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>ConnectScreen</name>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Find the altimeter on the serial ports and read its settings</source>
        <translation>Den Höhenmesser an den seriellen Anschlüssen suchen und seine Einstellungen lesen</translation>
    </message>
    <message>
        <source>Connecting reads the altimeter&apos;s settings again and shows them instead of your changes.</source>
        <translation>Beim Verbinden werden die Einstellungen des Höhenmessers neu gelesen und statt Ihrer Änderungen angezeigt.</translation>
    </message>
    <message>
        <source>Connect Anyway</source>
        <translation>Trotzdem verbinden</translation>
    </message>
    <message>
        <source>Looking for the altimeter…</source>
        <translation>Höhenmesser wird gesucht…</translation>
    </message>
    <message>
        <source>The serial ports cannot be listed right now. Press Connect to find out why.</source>
        <translation>Die seriellen Anschlüsse lassen sich gerade nicht auflisten. Drücken Sie „Verbinden“, um den Grund zu erfahren.</translation>
    </message>
    <message>
        <source>Plug your altimeter in by USB.</source>
        <translation>Schließen Sie Ihren Höhenmesser per USB an.</translation>
    </message>
    <message>
        <source>Altimeter found on %1.</source>
        <translation>Höhenmesser an %1 gefunden.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop waiting for the altimeter and close its port</source>
        <translation>Nicht länger auf den Höhenmesser warten und seinen Anschluss schließen</translation>
    </message>
    <message>
        <source>Cancelling the upload…</source>
        <translation>Übertragung wird abgebrochen…</translation>
    </message>
    <message>
        <source>The upload from the alarm page is still under way.</source>
        <translation>Die Übertragung von der Alarmseite läuft noch.</translation>
    </message>
    <message>
        <source>Cancelling the test tone…</source>
        <translation>Testton wird abgebrochen…</translation>
    </message>
    <message>
        <source>The test tone from the alarm page is still under way.</source>
        <translation>Der Testton von der Alarmseite läuft noch.</translation>
    </message>
    <message>
        <source>Connect follows once it has ended.</source>
        <translation>Das Verbinden folgt, sobald der Vorgang beendet ist.</translation>
    </message>
    <message>
        <source>Wait for it to end, or cancel it.</source>
        <translation>Warten Sie, bis der Vorgang beendet ist, oder brechen Sie ihn ab.</translation>
    </message>
    <message>
        <source>Still looking through the serial ports…</source>
        <translation>Die seriellen Anschlüsse werden noch durchsucht…</translation>
    </message>
    <message>
        <source>The alarm page is still reading the altimeter.</source>
        <translation>Die Alarmseite liest den Höhenmesser noch aus.</translation>
    </message>
    <message>
        <source>Upload Your Changes Before Connecting?</source>
        <translation>Änderungen vor dem Verbinden übertragen?</translation>
    </message>
    <message numerus="yes">
        <source>%n altimeters found, on %1. Connect reads the first one that answers.</source>
        <translation>
            <numerusform>%n Höhenmesser gefunden, an %1. „Verbinden“ liest den ersten, der antwortet.</numerusform>
            <numerusform>%n Höhenmesser gefunden, an %1. „Verbinden“ liest den ersten, der antwortet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CustomAboutDialog</name>
    <message>
        <source>About the app</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>© 2026 Corvane Instruments. All rights reserved.</source>
        <translation>© 2026 Corvane Instruments. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Corvane Classic Desktop is a configuration tool for Corvane audible altimeters.</source>
        <translation>Corvane Classic Desktop ist ein Einstellprogramm für akustische Höhenmesser von Corvane.</translation>
    </message>
</context>
<context>
    <name>HeadlessCommand</name>
    <message>
        <source>The serial library could not be loaded: %1</source>
        <translation>Die serielle Bibliothek konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>The serial ports could not be listed: %1 (error %2).</source>
        <translation>Die seriellen Anschlüsse ließen sich nicht auflisten: %1 (Fehler %2).</translation>
    </message>
    <message>
        <source>No altimeter is plugged in. Plug it in by USB and try again.</source>
        <translation>Es ist kein Höhenmesser angeschlossen. Schließen Sie ihn per USB an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Altimeter on %1</source>
        <translation>Höhenmesser an %1</translation>
    </message>
    <message>
        <source>Saved the settings of the altimeter on %1 to &quot;%2&quot;.</source>
        <translation>Die Einstellungen des Höhenmessers an %1 wurden in „%2“ gespeichert.</translation>
    </message>
    <message>
        <source>The altimeter on %1 already holds these settings: nothing was uploaded.</source>
        <translation>Der Höhenmesser an %1 hat diese Einstellungen bereits: Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>Changes for the altimeter on %1 (serial number %2):</source>
        <translation>Änderungen für den Höhenmesser an %1 (Seriennummer %2):</translation>
    </message>
    <message>
        <source>Dry run: nothing was uploaded.</source>
        <translation>Probelauf: Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>Nothing was uploaded: there is no terminal to ask on. Add --yes to upload without asking.</source>
        <translation>Es wurde nichts übertragen: Es gibt kein Terminal für die Rückfrage. Geben Sie --yes an, um ohne Rückfrage zu übertragen.</translation>
    </message>
    <message>
        <source>Upload these changes? [y/N] </source>
        <translation>Diese Änderungen übertragen? [j/N] </translation>
    </message>
    <message>
        <source>y</source>
        <comment>the short answer that agrees to the upload</comment>
        <translation>j</translation>
    </message>
    <message>
        <source>Nothing was uploaded.</source>
        <translation>Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>What the altimeter held is backed up in &quot;%1&quot;.</source>
        <translation>Was der Höhenmesser gespeichert hatte, ist in „%1“ gesichert.</translation>
    </message>
    <message>
        <source>No backup was made: %1</source>
        <translation>Es wurde keine Sicherung angelegt: %1</translation>
    </message>
    <message>
        <source>Uploading to the altimeter on %1…</source>
        <translation>Übertragung zum Höhenmesser an %1…</translation>
    </message>
    <message>
        <source>The altimeter on %1 confirmed the new settings.</source>
        <translation>Der Höhenmesser an %1 hat die neuen Einstellungen bestätigt.</translation>
    </message>
    <message>
        <source>The test tone went to the altimeter on %1.</source>
        <translation>Der Testton wurde an den Höhenmesser an %1 gesendet.</translation>
    </message>
    <message>
        <source>The altimeter on %1 did not keep the new settings: its answer failed the authenticity check.</source>
        <translation>Der Höhenmesser an %1 hat die neuen Einstellungen nicht übernommen: Seine Antwort hat die Echtheitsprüfung nicht bestanden.</translation>
    </message>
    <message>
        <source>The altimeter on %1 did not keep the new settings. It holds otherwise:</source>
        <translation>Der Höhenmesser an %1 hat die neuen Einstellungen nicht übernommen. Er hat stattdessen gespeichert:</translation>
    </message>
    <message>
        <source>The settings were sent, but the altimeter on %1 gave no answer that shows whether it kept them. Read it again before you jump.</source>
        <translation>Die Einstellungen wurden gesendet, aber der Höhenmesser an %1 hat keine Antwort gegeben, die zeigt, ob er sie übernommen hat. Lesen Sie ihn vor dem Sprung erneut aus.</translation>
    </message>
    <message>
        <source>The altimeter on %1 did not take the command: %2 (error %3).</source>
        <translation>Der Höhenmesser an %1 hat den Befehl nicht angenommen: %2 (Fehler %3).</translation>
    </message>
    <message>
        <source>The altimeter on %1 could not be reached again: nothing was sent.</source>
        <translation>Der Höhenmesser an %1 war nicht wieder erreichbar: Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Looking for the altimeter…</source>
        <translation>Höhenmesser wird gesucht…</translation>
    </message>
    <message>
        <source>There is no port %1. &quot;corvane-classic list&quot; shows the altimeters plugged in.</source>
        <translation>Es gibt keinen Anschluss %1. „corvane-classic list“ zeigt die angeschlossenen Höhenmesser.</translation>
    </message>
    <message>
        <source>The port %1 is not an altimeter: its USB manufacturer is not &quot;ZELK&quot;.</source>
        <translation>Der Anschluss %1 ist kein Höhenmesser: Sein USB-Hersteller ist nicht „ZELK“.</translation>
    </message>
    <message>
        <source>No altimeter answered. Unplug it, plug it in again and try again.</source>
        <translation>Kein Höhenmesser hat geantwortet. Stecken Sie ihn aus und wieder ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>This computer does not let you use the port %1: see &quot;man corvane-classic&quot;.</source>
        <translation>Dieser Computer lässt Sie den Anschluss %1 nicht verwenden: siehe „man corvane-classic“.</translation>
    </message>
    <message>
        <source>Another program is using the port %1: close it and try again.</source>
        <translation>Ein anderes Programm verwendet den Anschluss %1: Schließen Sie es und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The altimeter on %1 is in use by another program.</source>
        <translation>Der Höhenmesser an %1 wird von einem anderen Programm verwendet.</translation>
    </message>
    <message>
        <source>Nothing was sent. Close that program, then try again.</source>
        <translation>Es wurde nichts gesendet. Schließen Sie dieses Programm und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The time limit ran out (--timeout %1).</source>
        <translation>Die Zeitgrenze ist abgelaufen (--timeout %1).</translation>
    </message>
    <message>
        <source>Stopped by Ctrl+C.</source>
        <translation>Mit Strg+C angehalten.</translation>
    </message>
    <message>
        <source>Stopped by the signal %1.</source>
        <translation>Durch das Signal %1 angehalten.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port is closed. Nothing was uploaded.</source>
        <translation>Der Anschluss des Höhenmessers ist geschlossen. Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port is closed. No test tone was sent.</source>
        <translation>Der Anschluss des Höhenmessers ist geschlossen. Es wurde kein Testton gesendet.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port is closed. Nothing was saved.</source>
        <translation>Der Anschluss des Höhenmessers ist geschlossen. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Standard output could not be written: %1.</source>
        <translation>Die Standardausgabe konnte nicht geschrieben werden: %1.</translation>
    </message>
    <message numerus="yes">
        <source>The altimeter&apos;s port is closed. %1 of the %n bytes of the upload had been sent: the altimeter may hold its old settings, the new ones or part of them. Read it again before you jump.</source>
        <translation>
            <numerusform>Der Anschluss des Höhenmessers ist geschlossen. %1 von %n Byte der Übertragung war gesendet: Der Höhenmesser hat jetzt vielleicht seine alten Einstellungen, die neuen oder einen Teil davon. Lesen Sie ihn vor dem Sprung erneut aus.</numerusform>
            <numerusform>Der Anschluss des Höhenmessers ist geschlossen. %1 der %n Bytes der Übertragung waren gesendet: Der Höhenmesser hat jetzt vielleicht seine alten Einstellungen, die neuen oder einen Teil davon. Lesen Sie ihn vor dem Sprung erneut aus.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HeadlessRequest</name>
    <message>
        <source>test needs %1.</source>
        <translation>test benötigt %1.</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3, not &quot;%4&quot;.</source>
        <translation>%1 muss eine ganze Zahl von %2 bis %3 sein, nicht „%4“.</translation>
    </message>
    <message>
        <source>Name a command: list, read, write or test.</source>
        <translation>Geben Sie einen Befehl an: list, read, write oder test.</translation>
    </message>
    <message>
        <source>write needs the settings file to upload.</source>
        <translation>write benötigt die Einstellungsdatei, die übertragen werden soll.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>%1 does not take --%2.</source>
        <translation>%1 akzeptiert --%2 nicht.</translation>
    </message>
    <message>
        <source>--timeout must be a number of seconds above 0 and at most %1, not &quot;%2&quot;.</source>
        <translation>--timeout muss eine Anzahl Sekunden über 0 und höchstens %1 sein, nicht „%2“.</translation>
    </message>
    <message>
        <source>--quiet and --verbose cannot go together.</source>
        <translation>--quiet und --verbose lassen sich nicht zusammen angeben.</translation>
    </message>
    <message>
        <source>Commands (no window; they work without a display):
  list                          The altimeters plugged in, found without opening any port.
  read [--port NAME] [--output FILE]
                                Reads the altimeter&apos;s settings into FILE, or to standard output,
                                as Save Settings... writes them.
  write FILE [--port NAME] [--dry-run] [--yes]
                                Shows how FILE differs from the altimeter, asks, backs up what the
                                altimeter holds, uploads FILE&apos;s options and alarms and checks that
                                the altimeter kept them. --dry-run stops after the differences;
                                --yes uploads without asking, as a script must.
  test --tone N --duration MS --volume N [--port NAME]
                                Plays a tone on the altimeter: tone 0 to 7, duration 1 to 10000 ms,
                                volume 0 to 255.
  --port NAME                   Only the altimeter on the port NAME.
  --json                        One JSON object on standard output instead of sentences, errors
                                included; &quot;schema&quot; gives its version.
  --timeout SECONDS             Gives up after SECONDS (30 unless given): the port is closed and
                                the command says what it had sent.
  -q, --quiet                   Only the output and the errors.
  --verbose                     Also the progress and the link&apos;s byte counts, on
                                standard error.
  -o -                          Standard output, as without --output.
</source>
        <translation>Befehle (ohne Fenster; sie laufen auch ohne grafische Oberfläche):
  list                          Listet die angeschlossenen Höhenmesser, ohne Anschlüsse zu öffnen.
  read [--port NAME] [--output FILE]
                                Liest die Einstellungen des Höhenmessers in FILE oder auf die
                                Standardausgabe, so wie „Einstellungen speichern...“ sie schreibt.
  write FILE [--port NAME] [--dry-run] [--yes]
                                Zeigt die Unterschiede zwischen FILE und Höhenmesser, fragt nach,
                                sichert, was der Höhenmesser gespeichert hat, überträgt Optionen und
                                Alarme aus FILE und prüft, ob er sie übernommen hat. --dry-run endet
                                nach den Unterschieden; --yes fragt nicht, wie es ein Skript braucht.
  test --tone N --duration MS --volume N [--port NAME]
                                Spielt einen Ton auf dem Höhenmesser ab: Ton 0 bis 7,
                                Dauer 1 bis 10000 ms, Lautstärke 0 bis 255.
  --port NAME                   Nur der Höhenmesser am Anschluss NAME.
  --json                        Ein JSON-Objekt auf der Standardausgabe statt ganzer Sätze, auch
                                bei Fehlern; „schema“ nennt seine Version.
  --timeout SECONDS             Gibt nach SECONDS Sekunden auf (ohne Angabe 30): Der Anschluss wird
                                geschlossen, und der Befehl sagt, was er gesendet hatte.
  -q, --quiet                   Nur die Ausgabe und die Fehler.
  --verbose                     Dazu den Fortschritt und die Byte-Zahlen der Verbindung auf der
                                Standardfehlerausgabe.
  -o -                          Die Standardausgabe, wie ohne --output.
</translation>
    </message>
    <message>
        <source>Exit status of a command:
  0  done; for write, the altimeter confirmed the new settings, or needed none
  1  wrong usage, or write without a terminal to ask on and without --yes
  2  no altimeter (none, or none that answers as one), or the link to it failed
  3  the settings file was refused, or could not be written
  4  the upload was not confirmed, or the altimeter did not keep it
  5  the question before the upload was not answered yes
  Ctrl+C, SIGTERM or SIGHUP close the port, say what had happened and end the command by that
  signal: a shell sees 128 and the signal&apos;s number (130 for Ctrl+C).
</source>
        <translation>Exit-Status eines Befehls:
  0  erledigt; bei write hat der Höhenmesser die neuen Einstellungen bestätigt oder brauchte keine
  1  falscher Aufruf, oder write ohne Terminal für die Rückfrage und ohne --yes
  2  kein Höhenmesser (keiner da oder keiner, der als solcher antwortet) oder Verbindungsfehler
  3  die Einstellungsdatei wurde abgelehnt oder konnte nicht geschrieben werden
  4  die Übertragung wurde nicht bestätigt, oder der Höhenmesser hat sie nicht übernommen
  5  die Frage vor der Übertragung wurde nicht mit Ja beantwortet
  Strg+C, SIGTERM oder SIGHUP schließen den Anschluss, sagen, was geschehen war, und beenden den
  Befehl durch dieses Signal: Eine Shell sieht 128 plus die Nummer des Signals (130 bei Strg+C).
</translation>
    </message>
    <message>
        <source>There is no command &apos;%1&apos;. Name a command: list, read, write or test.</source>
        <translation>Einen Befehl „%1“ gibt es nicht. Geben Sie einen Befehl an: list, read, write oder test.</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop waiting for the altimeter and close its port</source>
        <translation>Nicht länger auf den Höhenmesser warten und seinen Anschluss schließen</translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Uploading, then checking that the altimeter kept the settings…</source>
        <translation>Wird übertragen, dann wird geprüft, ob der Höhenmesser die Einstellungen übernommen hat…</translation>
    </message>
    <message>
        <source>Review what Upload will change on the altimeter</source>
        <translation>Ansehen, was „Übertragen“ auf dem Höhenmesser ändert</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Review Changes…</source>
        <translation>Änderungen ansehen…</translation>
    </message>
    <message>
        <source>Revert to the Altimeter&apos;s Settings</source>
        <translation>Auf die Einstellungen des Höhenmessers zurücksetzen</translation>
    </message>
    <message>
        <source>Undone: %1.</source>
        <translation>Rückgängig gemacht: %1.</translation>
    </message>
    <message>
        <source>Redone: %1.</source>
        <translation>Wiederholt: %1.</translation>
    </message>
    <message>
        <source>The altimeter does not have this yet: press Upload to send it.</source>
        <translation>Der Höhenmesser hat das noch nicht: Drücken Sie „Übertragen“, um es zu senden.</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>ft</translation>
    </message>
    <message>
        <source>Metric Units Off</source>
        <translation>Metrische Einheiten aus</translation>
    </message>
    <message>
        <source>Metric Units On</source>
        <translation>Metrische Einheiten ein</translation>
    </message>
    <message>
        <source>Climb Beeps Off</source>
        <translation>Steigtöne aus</translation>
    </message>
    <message>
        <source>Climb Beeps On</source>
        <translation>Steigtöne ein</translation>
    </message>
    <message>
        <source>Hard Deck Speed High</source>
        <translation>Hard-Deck-Tempo hoch</translation>
    </message>
    <message>
        <source>Hard Deck Speed Low</source>
        <translation>Hard-Deck-Tempo niedrig</translation>
    </message>
    <message>
        <source>Delete Alarm %1</source>
        <translation>Alarm %1 löschen</translation>
    </message>
    <message>
        <source>New Alarm %1</source>
        <translation>Neuer Alarm %1</translation>
    </message>
    <message>
        <source>Edit Alarm %1</source>
        <translation>Alarm %1 bearbeiten</translation>
    </message>
    <message>
        <source>The altimeter is busy. Press Upload again once it is done.</source>
        <translation>Der Höhenmesser ist beschäftigt. Drücken Sie erneut „Übertragen“, sobald er fertig ist.</translation>
    </message>
    <message>
        <source>Read the Altimeter Again</source>
        <translation>Höhenmesser erneut auslesen</translation>
    </message>
    <message>
        <source>Ask the altimeter what it holds now; the screen stays as it is</source>
        <translation>Den Höhenmesser fragen, was er jetzt gespeichert hat; die Anzeige bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>The test tone has not reached the altimeter yet. Cancel stops sending it and closes the altimeter&apos;s port.</source>
        <translation>Der Testton hat den Höhenmesser noch nicht erreicht. „Abbrechen“ beendet das Senden und schließt den Anschluss des Höhenmessers.</translation>
    </message>
    <message>
        <source>Stop sending the test tone and close the altimeter&apos;s port</source>
        <translation>Das Senden des Testtons beenden und den Anschluss des Höhenmessers schließen</translation>
    </message>
    <message>
        <source>Reading what the altimeter holds…</source>
        <translation>Der Höhenmesser wird ausgelesen …</translation>
    </message>
    <message>
        <source>The screen matches the altimeter again.</source>
        <translation>Die Anzeige stimmt wieder mit dem Höhenmesser überein.</translation>
    </message>
    <message>
        <source>Opened %1: its settings are on screen.</source>
        <translation>%1 geöffnet: Seine Einstellungen werden angezeigt.</translation>
    </message>
    <message>
        <source>Opened %1: the altimeter already holds these settings.</source>
        <translation>%1 geöffnet: Der Höhenmesser hat diese Einstellungen bereits.</translation>
    </message>
    <message>
        <source>Opened %1: its settings are on screen. Press Upload to send them to the altimeter.</source>
        <translation>%1 geöffnet: Seine Einstellungen werden angezeigt. Drücken Sie „Übertragen“, um sie an den Höhenmesser zu senden.</translation>
    </message>
    <message>
        <source>The altimeter is busy. Press Read the Altimeter Again once it is done.</source>
        <translation>Der Höhenmesser ist beschäftigt. Drücken Sie „Höhenmesser erneut auslesen“, sobald er fertig ist.</translation>
    </message>
    <message>
        <source>Settings saved to %1</source>
        <translation>Einstellungen gespeichert in %1</translation>
    </message>
    <message>
        <source>A test tone is still being sent to the altimeter. Press Upload again once it has ended.</source>
        <translation>Ein Testton wird noch an den Höhenmesser gesendet. Drücken Sie erneut „Übertragen“, sobald das beendet ist.</translation>
    </message>
    <message>
        <source>The altimeter was read: it holds what the screen shows.</source>
        <translation>Der Höhenmesser wurde ausgelesen: Er hat gespeichert, was angezeigt wird.</translation>
    </message>
    <message>
        <source>The altimeter was read: the marks show what it does not hold yet. The screen is as you left it.</source>
        <translation>Der Höhenmesser wurde ausgelesen: Die Markierungen zeigen, was ihm noch fehlt. Die Anzeige ist so, wie Sie sie verlassen haben.</translation>
    </message>
    <message>
        <source>The altimeter could not be read: it is unplugged. Plug it in again, then read it again.</source>
        <translation>Der Höhenmesser konnte nicht ausgelesen werden: Er ist ausgesteckt. Schließen Sie ihn wieder an und lesen Sie ihn dann erneut aus.</translation>
    </message>
    <message>
        <source>The altimeter could not be read. Check that it is switched on and plugged in, then read it again.</source>
        <translation>Der Höhenmesser konnte nicht ausgelesen werden. Prüfen Sie, ob er eingeschaltet und angeschlossen ist, und lesen Sie ihn dann erneut aus.</translation>
    </message>
    <message>
        <source>The altimeter may hold your new settings, its old ones or part of them: upload again, or read the altimeter again, before you jump.</source>
        <translation>Der Höhenmesser hat vielleicht Ihre neuen Einstellungen, seine alten oder einen Teil davon: Übertragen Sie erneut oder lesen Sie den Höhenmesser erneut aus, bevor Sie springen.</translation>
    </message>
    <message>
        <source>Edit the selected alarm (%1 in the list)</source>
        <translation>Den ausgewählten Alarm bearbeiten (%1 in der Liste)</translation>
    </message>
    <message>
        <source>Alarm page of altimeter %1</source>
        <translation>Alarmseite des Höhenmessers %1</translation>
    </message>
    <message>
        <source>Alarm page</source>
        <translation>Alarmseite</translation>
    </message>
    <message>
        <source>Add an alarm (%1)</source>
        <translation>Einen Alarm hinzufügen (%1)</translation>
    </message>
    <message>
        <source>Delete the selected alarm (%1 in the list)</source>
        <translation>Den ausgewählten Alarm löschen (%1 in der Liste)</translation>
    </message>
    <message numerus="yes">
        <source>%n changes not on the altimeter yet</source>
        <translation>
            <numerusform>%n Änderung noch nicht auf dem Höhenmesser</numerusform>
            <numerusform>%n Änderungen noch nicht auf dem Höhenmesser</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The altimeter holds at most %n alarms.</source>
        <translation>
            <numerusform>Der Höhenmesser fasst höchstens %n Alarm.</numerusform>
            <numerusform>Der Höhenmesser fasst höchstens %n Alarme.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sending the test tone…</source>
        <translation>Testton wird gesendet…</translation>
    </message>
</context>
<context>
    <name>LinkTrouble</name>
    <message>
        <source>press Connect</source>
        <translation>drücken Sie „Verbinden“</translation>
    </message>
    <message>
        <source>go back and press Connect</source>
        <translation>gehen Sie zurück und drücken Sie „Verbinden“</translation>
    </message>
    <message>
        <source>Or add yourself to the &quot;dialout&quot; group, then log out and back in:
    sudo usermod -aG dialout $USER</source>
        <translation>Oder nehmen Sie sich in die Gruppe „dialout“ auf, dann ab- und wieder anmelden:
    sudo usermod -aG dialout $USER</translation>
    </message>
    <message>
        <source>Unplug the altimeter and plug it in again, then %1; if that does not help, log out and back in. %2</source>
        <translation>Stecken Sie den Höhenmesser aus und wieder ein, dann %1; hilft das nicht, melden Sie sich ab und wieder an. %2</translation>
    </message>
    <message>
        <source>Install the altimeter&apos;s access rule with these commands, then unplug the altimeter, plug it in again and %1:
    sudo install -m 644 %2 /etc/udev/rules.d/
    sudo udevadm control --reload-rules
%3</source>
        <translation>Installieren Sie die Zugriffsregel für den Höhenmesser mit diesen Befehlen, stecken Sie den Höhenmesser aus und wieder ein, dann %1:
    sudo install -m 644 %2 /etc/udev/rules.d/
    sudo udevadm control --reload-rules
%3</translation>
    </message>
    <message>
        <source>Install the corvane-classic package, which gives you the altimeter&apos;s port, then unplug the altimeter, plug it in again and %1. %2</source>
        <translation>Installieren Sie das Paket corvane-classic, das Ihnen den Anschluss des Höhenmessers freigibt, stecken Sie den Höhenmesser aus und wieder ein, dann %1. %2</translation>
    </message>
    <message>
        <source>Ask your administrator for access to the altimeter&apos;s port.</source>
        <translation>Bitten Sie Ihre Administration um Zugriff auf den Anschluss des Höhenmessers.</translation>
    </message>
    <message>
        <source>Corvane Classic could not load libserialport, the library it reaches the altimeter through.</source>
        <translation>Corvane Classic konnte libserialport nicht laden, die Bibliothek, über die es den Höhenmesser erreicht.</translation>
    </message>
    <message>
        <source>Install it, then press Connect again:
    sudo apt install libserialport0</source>
        <translation>Installieren Sie sie und drücken Sie dann erneut „Verbinden“:
    sudo apt install libserialport0</translation>
    </message>
    <message>
        <source>This computer does not let you use the altimeter&apos;s port.</source>
        <translation>Dieser Computer lässt Sie den Anschluss des Höhenmessers nicht verwenden.</translation>
    </message>
    <message>
        <source>press Connect again</source>
        <translation>drücken Sie erneut „Verbinden“</translation>
    </message>
    <message>
        <source>press Upload again</source>
        <translation>drücken Sie erneut „Übertragen“</translation>
    </message>
    <message>
        <source>press Test again</source>
        <translation>drücken Sie erneut „Testen“</translation>
    </message>
    <message>
        <source>go back and press Connect to see what the altimeter holds</source>
        <translation>gehen Sie zurück und drücken Sie „Verbinden“, um zu sehen, was der Höhenmesser gespeichert hat</translation>
    </message>
    <message>
        <source>Another program is using the altimeter&apos;s port.</source>
        <translation>Ein anderes Programm verwendet den Anschluss des Höhenmessers.</translation>
    </message>
    <message>
        <source>Close that program (a serial terminal, for example), then %1.</source>
        <translation>Schließen Sie dieses Programm (zum Beispiel ein serielles Terminal), dann %1.</translation>
    </message>
    <message>
        <source>The altimeter was unplugged while Corvane Classic was connecting to it.</source>
        <translation>Der Höhenmesser wurde ausgesteckt, während Corvane Classic die Verbindung herstellte.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Connect.</source>
        <translation>Schließen Sie ihn wieder an und drücken Sie dann „Verbinden“.</translation>
    </message>
    <message>
        <source>The altimeter was unplugged.</source>
        <translation>Der Höhenmesser wurde ausgesteckt.</translation>
    </message>
    <message>
        <source>The altimeter was unplugged before it confirmed the upload.</source>
        <translation>Der Höhenmesser wurde ausgesteckt, bevor er die Übertragung bestätigt hat.</translation>
    </message>
    <message>
        <source>The altimeter answered, but its answer failed the authenticity check.</source>
        <translation>Der Höhenmesser hat geantwortet, aber seine Antwort hat die Echtheitsprüfung nicht bestanden.</translation>
    </message>
    <message>
        <source>Press Connect again. If it fails again, the altimeter and Corvane Classic use different device keys: contact Corvane support.</source>
        <translation>Drücken Sie erneut „Verbinden“. Schlägt es wieder fehl, verwenden Höhenmesser und Corvane Classic verschiedene Geräteschlüssel: Wenden Sie sich an den Corvane-Support.</translation>
    </message>
    <message>
        <source>The altimeter did not answer.</source>
        <translation>Der Höhenmesser hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Check that it is switched on and plugged in, then press Connect again.</source>
        <translation>Prüfen Sie, ob er eingeschaltet und angeschlossen ist, und drücken Sie dann erneut „Verbinden“.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s answer was cut short.</source>
        <translation>Die Antwort des Höhenmessers wurde abgeschnitten.</translation>
    </message>
    <message>
        <source>Corvane Classic could not talk to the altimeter through its port.</source>
        <translation>Corvane Classic konnte über den Anschluss nicht mit dem Höhenmesser sprechen.</translation>
    </message>
    <message>
        <source>Switch the altimeter off and on, then press Connect again.</source>
        <translation>Schalten Sie den Höhenmesser aus und wieder ein und drücken Sie dann erneut „Verbinden“.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port did not take the settings.</source>
        <translation>Der Anschluss des Höhenmessers hat die Einstellungen nicht angenommen.</translation>
    </message>
    <message>
        <source>Press Upload to try again.</source>
        <translation>Drücken Sie „Übertragen“, um es erneut zu versuchen.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port did not take the test command.</source>
        <translation>Der Anschluss des Höhenmessers hat den Testbefehl nicht angenommen.</translation>
    </message>
    <message>
        <source>Press Test to try again.</source>
        <translation>Drücken Sie „Testen“, um es erneut zu versuchen.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port failed while Corvane Classic checked the upload.</source>
        <translation>Der Anschluss des Höhenmessers ist ausgefallen, während Corvane Classic die Übertragung prüfte.</translation>
    </message>
    <message>
        <source>To check what it holds, press Read the Altimeter Again.</source>
        <translation>Um zu prüfen, was er gespeichert hat, drücken Sie „Höhenmesser erneut auslesen“.</translation>
    </message>
    <message>
        <source>Corvane Classic could not look through this computer&apos;s serial ports.</source>
        <translation>Corvane Classic konnte die seriellen Anschlüsse dieses Computers nicht durchsuchen.</translation>
    </message>
    <message>
        <source>Press Connect again.</source>
        <translation>Drücken Sie erneut „Verbinden“.</translation>
    </message>
    <message>
        <source>Corvane Classic found no altimeter.</source>
        <translation>Corvane Classic hat keinen Höhenmesser gefunden.</translation>
    </message>
    <message>
        <source>Check that it is switched on and plugged in by its USB cable, then press Connect again.</source>
        <translation>Prüfen Sie, ob er eingeschaltet und mit seinem USB-Kabel angeschlossen ist, und drücken Sie dann erneut „Verbinden“.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>%1 (error %2)</source>
        <translation>%1 (Fehler %2)</translation>
    </message>
    <message>
        <source>Port %1: </source>
        <translation>Anschluss %1: </translation>
    </message>
    <message>
        <source>The serial library libserialport could not be loaded.</source>
        <translation>Die serielle Bibliothek libserialport konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>LIBSERIALPORT_PATH, or --serial-library on the command line, names the library&apos;s file or its folder; unset, the installed libserialport0 is used.</source>
        <translation>LIBSERIALPORT_PATH oder --serial-library auf der Befehlszeile nennt die Datei der Bibliothek oder ihren Ordner; ohne Angabe wird das installierte libserialport0 verwendet.</translation>
    </message>
    <message>
        <source>The reply&apos;s MAC does not match the device key (CORVANE_DEVICE_KEY, or the built-in key when it is not set).</source>
        <translation>Der MAC der Antwort passt nicht zum Geräteschlüssel (CORVANE_DEVICE_KEY oder, wenn nicht gesetzt, der eingebaute Schlüssel).</translation>
    </message>
    <message>
        <source>The port was no longer listed afterwards.</source>
        <translation>Der Anschluss war danach nicht mehr aufgelistet.</translation>
    </message>
    <message>
        <source>The udev rule %1 is installed.</source>
        <translation>Die udev-Regel %1 ist installiert.</translation>
    </message>
    <message>
        <source>The udev rule %1 is not installed.</source>
        <translation>Die udev-Regel %1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>No serial port was found.</source>
        <translation>Es wurde kein serieller Anschluss gefunden.</translation>
    </message>
    <message>
        <source>Serial ports found:</source>
        <translation>Gefundene serielle Anschlüsse:</translation>
    </message>
    <message>
        <source>None of the serial ports found is the altimeter:</source>
        <translation>Keiner der gefundenen seriellen Anschlüsse ist der Höhenmesser:</translation>
    </message>
    <message>
        <source>    %1: USB manufacturer &quot;%2&quot;, the altimeter&apos;s</source>
        <translation>    %1: USB-Hersteller „%2“, der des Höhenmessers</translation>
    </message>
    <message>
        <source>    %1: USB manufacturer &quot;%2&quot;</source>
        <translation>    %1: USB-Hersteller „%2“</translation>
    </message>
    <message>
        <source>    %1: no USB manufacturer</source>
        <translation>    %1: kein USB-Hersteller</translation>
    </message>
    <message>
        <source>Plug it in again, then press Upload: the port is opened afresh. Your settings stay on screen.</source>
        <translation>Schließen Sie ihn wieder an und drücken Sie dann „Übertragen“: Der Anschluss wird neu geöffnet. Ihre Einstellungen bleiben angezeigt.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Test: the port is opened afresh.</source>
        <translation>Schließen Sie ihn wieder an und drücken Sie dann „Testen“: Der Anschluss wird neu geöffnet.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Upload to send your settings again and check them.</source>
        <translation>Schließen Sie ihn wieder an und drücken Sie dann „Übertragen“, um Ihre Einstellungen erneut zu senden und zu prüfen.</translation>
    </message>
    <message>
        <source>The altimeter on %1 is in use by another program.</source>
        <translation>Der Höhenmesser an %1 wird von einem anderen Programm verwendet.</translation>
    </message>
    <message>
        <source>Close that program (another Corvane Classic, or a script running corvane-classic), then %1.</source>
        <translation>Schließen Sie dieses Programm (ein weiteres Corvane Classic oder ein Skript, das corvane-classic ausführt) und %1.</translation>
    </message>
</context>
<context>
    <name>MyApp</name>
    <message>
        <source>Corvane Classic</source>
        <translation>Corvane Classic</translation>
    </message>
    <message>
        <source>The alarm in the alarm editor has not been saved.</source>
        <translation>Der Alarm im Alarm-Editor ist nicht gespeichert.</translation>
    </message>
    <message>
        <source>If you quit now, what you entered in the alarm editor is lost.</source>
        <translation>Wenn Sie jetzt beenden, geht verloren, was Sie im Alarm-Editor eingegeben haben.</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Ohne Speichern beenden</translation>
    </message>
    <message>
        <source>Quit Without Uploading</source>
        <translation>Ohne Übertragen beenden</translation>
    </message>
    <message>
        <source>Leave Without Uploading</source>
        <translation>Ohne Übertragen verlassen</translation>
    </message>
    <message>
        <source>Wait for it to end, or cancel it and quit: a cancelled upload may leave the altimeter with the new settings, its old ones, or part of a frame.</source>
        <translation>Warten Sie, bis der Vorgang beendet ist, oder brechen Sie ihn ab und beenden Sie das Programm: Nach einer abgebrochenen Übertragung hat der Höhenmesser vielleicht die neuen Einstellungen, seine alten oder einen Teil eines Datenblocks.</translation>
    </message>
    <message>
        <source>Cancel the Upload and Quit</source>
        <translation>Übertragung abbrechen und beenden</translation>
    </message>
    <message>
        <source>Cancel the Test and Quit</source>
        <translation>Test abbrechen und beenden</translation>
    </message>
    <message>
        <source>An upload is under way: the altimeter has not yet confirmed the settings.</source>
        <translation>Eine Übertragung läuft: Der Höhenmesser hat die Einstellungen noch nicht bestätigt.</translation>
    </message>
    <message>
        <source>A test tone is under way.</source>
        <translation>Ein Testton läuft.</translation>
    </message>
    <message>
        <source>Wait for it to end, or cancel it and go back: a cancelled upload may leave the altimeter with the new settings, its old ones, or part of a frame.</source>
        <translation>Warten Sie, bis der Vorgang beendet ist, oder brechen Sie ihn ab und gehen Sie zurück: Nach einer abgebrochenen Übertragung hat der Höhenmesser vielleicht die neuen Einstellungen, seine alten oder einen Teil eines Datenblocks.</translation>
    </message>
    <message>
        <source>Cancel the Upload and Go Back</source>
        <translation>Übertragung abbrechen und zurückgehen</translation>
    </message>
    <message>
        <source>Cancel the Test and Go Back</source>
        <translation>Test abbrechen und zurückgehen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Quit Without Saving the Alarm?</source>
        <translation>Beenden, ohne den Alarm zu speichern?</translation>
    </message>
    <message>
        <source>Wait for the Upload?</source>
        <translation>Auf die Übertragung warten?</translation>
    </message>
    <message>
        <source>Wait for the Test Tone?</source>
        <translation>Auf den Testton warten?</translation>
    </message>
    <message>
        <source>The last upload was not confirmed: the altimeter may hold your changes, its earlier settings, or part of them.</source>
        <translation>Die letzte Übertragung wurde nicht bestätigt: Der Höhenmesser hat vielleicht Ihre Änderungen, seine früheren Einstellungen oder einen Teil davon.</translation>
    </message>
    <message>
        <source>Upload Your Changes Before Quitting?</source>
        <translation>Änderungen vor dem Beenden übertragen?</translation>
    </message>
    <message>
        <source>If you quit now, the altimeter keeps its present settings and alarms.</source>
        <translation>Wenn Sie jetzt beenden, behält der Höhenmesser seine bisherigen Einstellungen und Alarme.</translation>
    </message>
    <message>
        <source>Upload Your Changes Before Going Back?</source>
        <translation>Änderungen vor dem Zurückgehen übertragen?</translation>
    </message>
    <message>
        <source>If you go back now, the next Connect shows what the altimeter holds in place of your changes.</source>
        <translation>Wenn Sie jetzt zurückgehen, zeigt das nächste Verbinden statt Ihrer Änderungen, was der Höhenmesser gespeichert hat.</translation>
    </message>
</context>
<context>
    <name>OutcomeWording</name>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Firmware ID</source>
        <translation>Firmware-ID</translation>
    </message>
    <message>
        <source>Jump Count</source>
        <translation>Sprungzahl</translation>
    </message>
    <message>
        <source>%1: sent %2; the altimeter holds %3</source>
        <translation>%1: gesendet %2; der Höhenmesser hat %3</translation>
    </message>
    <message>
        <source>Port %1: </source>
        <translation>Anschluss %1: </translation>
    </message>
    <message>
        <source>Nothing was uploaded: no altimeter is connected. Go back and press Connect.</source>
        <translation>Es wurde nichts übertragen: Es ist kein Höhenmesser verbunden. Gehen Sie zurück und drücken Sie „Verbinden“.</translation>
    </message>
    <message>
        <source>No test tone was sent: no altimeter is connected. Go back and press Connect.</source>
        <translation>Es wurde kein Testton gesendet: Es ist kein Höhenmesser verbunden. Gehen Sie zurück und drücken Sie „Verbinden“.</translation>
    </message>
    <message>
        <source>The upload failed.</source>
        <translation>Die Übertragung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The test tone could not be sent.</source>
        <translation>Der Testton konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>The upload was sent.</source>
        <translation>Die Einstellungen wurden gesendet.</translation>
    </message>
    <message>
        <source>Test tone sent to the altimeter.</source>
        <translation>Testton an den Höhenmesser gesendet.</translation>
    </message>
    <message>
        <source>Upload checked: the settings are on the altimeter.</source>
        <translation>Übertragung geprüft: Die Einstellungen sind auf dem Höhenmesser.</translation>
    </message>
    <message>
        <source>To check what it holds, press Read the Altimeter Again.</source>
        <translation>Um zu prüfen, was er gespeichert hat, drücken Sie „Höhenmesser erneut auslesen“.</translation>
    </message>
    <message>
        <source>The upload was sent, but the altimeter did not answer, so it is not confirmed.</source>
        <translation>Die Einstellungen wurden gesendet, aber der Höhenmesser hat nicht geantwortet; sie sind daher nicht bestätigt.</translation>
    </message>
    <message>
        <source>The upload was sent, but it is not confirmed.</source>
        <translation>Die Einstellungen wurden gesendet, sind aber nicht bestätigt.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s answer was cut short.</source>
        <translation>Die Antwort des Höhenmessers wurde abgeschnitten.</translation>
    </message>
    <message>
        <source>The upload was cancelled, and the altimeter&apos;s port is closed. The altimeter may hold the new settings, its old ones, or part of a frame.</source>
        <translation>Die Übertragung wurde abgebrochen, und der Anschluss des Höhenmessers ist geschlossen. Der Höhenmesser hat jetzt vielleicht die neuen Einstellungen, seine alten oder einen Teil eines Datenblocks.</translation>
    </message>
    <message>
        <source>Press Upload to send your settings again: it opens the port afresh. Your settings stay on screen.</source>
        <translation>Drücken Sie „Übertragen“, um Ihre Einstellungen erneut zu senden: Dabei wird der Anschluss neu geöffnet. Ihre Einstellungen bleiben angezeigt.</translation>
    </message>
    <message>
        <source>The test tone was cancelled, and the altimeter&apos;s port is closed. The next Test or Upload opens it afresh.</source>
        <translation>Der Testton wurde abgebrochen, und der Anschluss des Höhenmessers ist geschlossen. Das nächste „Testen“ oder „Übertragen“ öffnet ihn neu.</translation>
    </message>
    <message>
        <source>Nothing was uploaded: the altimeter is unplugged.</source>
        <translation>Es wurde nichts übertragen: Der Höhenmesser ist ausgesteckt.</translation>
    </message>
    <message>
        <source>No test tone was sent: the altimeter is unplugged.</source>
        <translation>Es wurde kein Testton gesendet: Der Höhenmesser ist ausgesteckt.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Upload; your settings stay on screen.</source>
        <translation>Schließen Sie ihn wieder an und drücken Sie dann „Übertragen“; Ihre Einstellungen bleiben angezeigt.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Test.</source>
        <translation>Schließen Sie ihn wieder an und drücken Sie dann „Testen“.</translation>
    </message>
    <message>
        <source>Nothing was uploaded: the altimeter did not answer when its port was opened again.</source>
        <translation>Es wurde nichts übertragen: Der Höhenmesser hat nicht geantwortet, als sein Anschluss erneut geöffnet wurde.</translation>
    </message>
    <message>
        <source>No test tone was sent: the altimeter did not answer when its port was opened again.</source>
        <translation>Es wurde kein Testton gesendet: Der Höhenmesser hat nicht geantwortet, als sein Anschluss erneut geöffnet wurde.</translation>
    </message>
    <message>
        <source>Check that it is switched on and plugged in, then press %1 again.</source>
        <translation>Prüfen Sie, ob er eingeschaltet und angeschlossen ist, und drücken Sie dann erneut „%1“.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Nothing was uploaded: the altimeter plugged in is another one, serial number %1.</source>
        <translation>Es wurde nichts übertragen: Der angeschlossene Höhenmesser ist ein anderer, Seriennummer %1.</translation>
    </message>
    <message>
        <source>No test tone was sent: the altimeter plugged in is another one, serial number %1.</source>
        <translation>Es wurde kein Testton gesendet: Der angeschlossene Höhenmesser ist ein anderer, Seriennummer %1.</translation>
    </message>
    <message>
        <source>Plug in the altimeter this page shows, or go back and press Connect to read the one plugged in.</source>
        <translation>Schließen Sie den Höhenmesser an, den diese Seite zeigt, oder gehen Sie zurück und drücken Sie „Verbinden“, um den angeschlossenen zu lesen.</translation>
    </message>
    <message>
        <source>The altimeter did not keep the settings.</source>
        <translation>Der Höhenmesser hat die Einstellungen nicht übernommen.</translation>
    </message>
    <message>
        <source>Its answer failed the authenticity check.</source>
        <translation>Seine Antwort hat die Echtheitsprüfung nicht bestanden.</translation>
    </message>
    <message>
        <source>What the altimeter holds differs from what was sent:</source>
        <translation>Was der Höhenmesser gespeichert hat, weicht vom Gesendeten ab:</translation>
    </message>
    <message>
        <source>Your settings are still on screen: press Upload to try again.</source>
        <translation>Ihre Einstellungen sind noch angezeigt: Drücken Sie „Übertragen“, um es erneut zu versuchen.</translation>
    </message>
    <message>
        <source>no answer to the settings request after the upload.</source>
        <translation>keine Antwort auf die Abfrage der Einstellungen nach der Übertragung.</translation>
    </message>
    <message>
        <source>The answer&apos;s MAC does not match the device key (CORVANE_DEVICE_KEY, or the built-in key when it is not set).</source>
        <translation>Der MAC der Antwort passt nicht zum Geräteschlüssel (CORVANE_DEVICE_KEY oder, wenn nicht gesetzt, der eingebaute Schlüssel).</translation>
    </message>
    <message>
        <source>Nothing was uploaded.</source>
        <translation>Es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>No test tone was sent.</source>
        <translation>Es wurde kein Testton gesendet.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more differences</source>
        <translation>
            <numerusform>und %n weiterer Unterschied</numerusform>
            <numerusform>und %n weitere Unterschiede</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Hide Details...</source>
        <translation>Details ausblenden...</translation>
    </message>
    <message>
        <source>Show Details...</source>
        <translation>Details einblenden...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Your changes have not been uploaded to the altimeter.</source>
        <translation>Ihre Änderungen wurden nicht auf den Höhenmesser übertragen.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Warten</translation>
    </message>
    <message>
        <source>Your changes may not be on the altimeter.</source>
        <translation>Ihre Änderungen sind möglicherweise nicht auf dem Höhenmesser.</translation>
    </message>
</context>
<context>
    <name>ReviewChangesDialog</name>
    <message>
        <source>Review Changes</source>
        <translation>Änderungen ansehen</translation>
    </message>
    <message>
        <source>The altimeter holds what the alarm page shows.</source>
        <translation>Der Höhenmesser hat gespeichert, was die Alarmseite zeigt.</translation>
    </message>
    <message>
        <source>Upload changes these settings on the altimeter:</source>
        <translation>„Übertragen“ ändert diese Einstellungen auf dem Höhenmesser:</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>On the altimeter</source>
        <translation>Auf dem Höhenmesser</translation>
    </message>
    <message>
        <source>After Upload</source>
        <translation>Nach dem Übertragen</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>meters</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>milliseconds</source>
        <translation>Millisekunden</translation>
    </message>
    <message>
        <source>alarm %1: </source>
        <translation>Alarm %1: </translation>
    </message>
    <message>
        <source>%1 must be between %2, not %3</source>
        <translation>%1 muss zwischen %2 liegen, nicht %3</translation>
    </message>
    <message>
        <source>%1 must be 8 hexadecimal digits</source>
        <translation>%1 muss aus 8 Hexadezimalziffern bestehen</translation>
    </message>
    <message>
        <source>%1 must be a date and time</source>
        <translation>%1 muss ein Datum mit Uhrzeit sein</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>%1 must be an object</source>
        <translation>%1 muss ein Objekt sein</translation>
    </message>
    <message>
        <source>%1 must be true or false</source>
        <translation>%1 muss true oder false sein</translation>
    </message>
    <message>
        <source>%1 must be a whole number</source>
        <translation>%1 muss eine ganze Zahl sein</translation>
    </message>
    <message>
        <source>%1 must be a text such as &quot;1.0&quot;</source>
        <translation>%1 muss ein Text wie „1.0“ sein</translation>
    </message>
    <message>
        <source>it was saved by a newer version of Corvane Classic (file format %1)</source>
        <translation>sie wurde von einer neueren Version von Corvane Classic gespeichert (Dateiformat %1)</translation>
    </message>
    <message>
        <source>its file format %1 is not one this version of Corvane Classic reads</source>
        <translation>diese Version von Corvane Classic kann ihr Dateiformat %1 nicht lesen</translation>
    </message>
    <message>
        <source>it is not JSON (%1 at character %2)</source>
        <translation>sie ist kein JSON (%1 bei Zeichen %2)</translation>
    </message>
    <message>
        <source>it is not a Corvane Classic settings file</source>
        <translation>sie ist keine Einstellungsdatei von Corvane Classic</translation>
    </message>
    <message>
        <source>%1 must be a list</source>
        <translation>%1 muss eine Liste sein</translation>
    </message>
    <message>
        <source>alarm %1 must be an object</source>
        <translation>Alarm %1 muss ein Objekt sein</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>it is a device or a pipe, not a file</source>
        <translation>es ist ein Gerät oder eine Pipe, keine Datei</translation>
    </message>
    <message>
        <source>Cannot write the settings: %1.</source>
        <translation>Die Einstellungen können nicht geschrieben werden: %1.</translation>
    </message>
    <message numerus="yes">
        <source>there are %n alarms; the altimeter takes at most %1</source>
        <translation>
            <numerusform>es ist %n Alarm; der Höhenmesser fasst höchstens %1</numerusform>
            <numerusform>es sind %n Alarme; der Höhenmesser fasst höchstens %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsFileActions</name>
    <message>
        <source>Save Settings…</source>
        <translation>Einstellungen speichern…</translation>
    </message>
    <message>
        <source>Open Settings…</source>
        <translation>Einstellungen öffnen…</translation>
    </message>
    <message>
        <source>Save the settings on screen to a file</source>
        <translation>Die angezeigten Einstellungen in einer Datei speichern</translation>
    </message>
    <message>
        <source>Put the settings of a saved file or a backup on screen</source>
        <translation>Die Einstellungen einer gespeicherten Datei oder einer Sicherung anzeigen</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Corvane Classic settings (*.json)</source>
        <translation>Einstellungen von Corvane Classic (*.json)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Settings Not Saved</source>
        <translation>Einstellungen nicht gespeichert</translation>
    </message>
    <message>
        <source>A file that was there before is left as it was.</source>
        <translation>Eine bereits vorhandene Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>Settings Not Opened</source>
        <translation>Einstellungen nicht geöffnet</translation>
    </message>
    <message>
        <source>Nothing on the alarm page has changed.</source>
        <translation>Auf der Alarmseite hat sich nichts geändert.</translation>
    </message>
    <message>
        <source>If you open &quot;%1&quot;, its settings take the place of your changes on screen.</source>
        <translation>Wenn Sie „%1“ öffnen, treten die Einstellungen der Datei an die Stelle Ihrer angezeigten Änderungen.</translation>
    </message>
    <message>
        <source>Open Anyway</source>
        <translation>Trotzdem öffnen</translation>
    </message>
    <message>
        <source>Upload Your Changes Before Opening the File?</source>
        <translation>Änderungen vor dem Öffnen der Datei übertragen?</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>Metric Units: </source>
        <translation>Metrische Einheiten: </translation>
    </message>
    <message>
        <source>Climb Beeps: </source>
        <translation>Steigtöne: </translation>
    </message>
    <message>
        <source>Hard Deck Speed: </source>
        <translation>Hard-Deck-Tempo: </translation>
    </message>
    <message>
        <source>Metric Units</source>
        <translation>Metrische Einheiten</translation>
    </message>
    <message>
        <source>Climb Beeps</source>
        <translation>Steigtöne</translation>
    </message>
    <message>
        <source>Hard Deck Speed</source>
        <translation>Hard-Deck-Tempo</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>On: altitudes in metres. Off: in feet. Upload sends the choice to the altimeter.</source>
        <translation>Ein: Höhen in Metern. Aus: in Fuß. „Übertragen“ sendet die Wahl an den Höhenmesser.</translation>
    </message>
    <message>
        <source>Whether the altimeter sounds its climb beeps. Upload sends the choice to the altimeter.</source>
        <translation>Schaltet die Steigtöne des Höhenmessers ein oder aus. „Übertragen“ sendet die Wahl an den Höhenmesser.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s hard deck speed setting, Low or High. Upload sends the choice to the altimeter.</source>
        <translation>Hard-Deck-Tempo des Höhenmessers, Niedrig oder Hoch. „Übertragen“ sendet die Wahl an den Höhenmesser.</translation>
    </message>
    <message>
        <source>Changed, not on the altimeter yet</source>
        <translation>Geändert, noch nicht auf dem Höhenmesser</translation>
    </message>
    <message>
        <source>Serial Number: </source>
        <translation>Seriennummer: </translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Firmware ID: </source>
        <translation>Firmware-ID: </translation>
    </message>
    <message>
        <source>Jump Count: </source>
        <translation>Sprungzahl: </translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Status message</source>
        <translation>Statusmeldung</translation>
    </message>
    <message>
        <source>Working with the altimeter</source>
        <translation>Austausch mit dem Höhenmesser läuft</translation>
    </message>
</context>
<context>
    <name>UpgradeDialog</name>
    <message>
        <source>Upgrade to Wireless</source>
        <translation>Zum Funkmodell wechseln</translation>
    </message>
    <message>
        <source>The Corvane wireless altimeter</source>
        <translation>Der Corvane-Höhenmesser mit Funk</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Website besuchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No web browser could be opened here. The page&apos;s address, to copy: %1</source>
        <translation>Hier ließ sich kein Webbrowser öffnen. Die Adresse der Seite zum Kopieren: %1</translation>
    </message>
</context>
<context>
    <name>UploadStatus</name>
    <message>
        <source>The altimeter was unplugged. Plug it in again, then press Upload or Test: your settings stay on screen, and Save Settings… keeps them in a file.</source>
        <translation>Der Höhenmesser wurde ausgesteckt. Schließen Sie ihn wieder an und drücken Sie dann „Übertragen“ oder „Testen“: Ihre Einstellungen bleiben angezeigt, und „Einstellungen speichern…“ sichert sie in einer Datei.</translation>
    </message>
    <message>
        <source>The altimeter is plugged in again. Upload and Test reach it again; your settings stay on screen.</source>
        <translation>Der Höhenmesser ist wieder angeschlossen. „Übertragen“ und „Testen“ erreichen ihn wieder; Ihre Einstellungen bleiben angezeigt.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Corvane Classic</source>
        <translation>Corvane Classic</translation>
    </message>
    <message>
        <source>Corvane Classic cannot start.</source>
        <translation>Corvane Classic kann nicht starten.</translation>
    </message>
</context>
</TS>
