<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AutoReplaceDialog</name>
    <message>
        <source>Settings - Auto Replace</source>
        <translation>Einstellungen - Automatisch ersetzen</translation>
    </message>
    <message>
        <source>Auto Replace ..</source>
        <translation>Automatisch ersetzen ..</translation>
    </message>
    <message>
        <source>With ..</source>
        <translation>Durch ..</translation>
    </message>
    <message>
        <source>Auto Change Case</source>
        <translation>Automatische Schreibweise</translation>
    </message>
    <message>
        <source>Capitalized Case</source>
        <translation>Jedes Wort Groß</translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation>Satzanfang groß</translation>
    </message>
    <message>
        <source>UPPERCASE</source>
        <translation>GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>lowercase</source>
        <translation>kleinbuchstaben</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Ignore Extension</source>
        <translation>Endung auslassen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alles leeren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Auto Replace</source>
        <translation>Automatisch ersetzen</translation>
    </message>
    <message>
        <source>One text to look for per line</source>
        <translation>Ein Suchtext je Zeile</translation>
    </message>
    <message>
        <source>With</source>
        <translation>Durch</translation>
    </message>
    <message>
        <source>The replacement of the text on the same line of Auto Replace</source>
        <translation>Der Ersatz für den Text in derselben Zeile von „Automatisch ersetzen“</translation>
    </message>
    <message>
        <source>Empties both lists and sets the case to None</source>
        <translation>Leert beide Listen und setzt die Schreibweise auf „Keine“</translation>
    </message>
    <message>
        <source>Keeps the settings and turns auto replace on</source>
        <translation>Übernimmt die Einstellungen und schaltet das automatische Ersetzen ein</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Ganzes Wort</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Find options: none</source>
        <translation>Suchoptionen: keine</translation>
    </message>
    <message>
        <source>Find options: %1</source>
        <translation>Suchoptionen: %1</translation>
    </message>
    <message>
        <source>Name of a rule set</source>
        <translation>Name eines Regelsatzes</translation>
    </message>
    <message>
        <source>Rule set</source>
        <translation>Regelsatz</translation>
    </message>
    <message>
        <source>Choose a saved rule set to load it, or type a name and press Save</source>
        <translation>Einen gespeicherten Regelsatz wählen, um ihn zu laden, oder einen Namen eingeben und Speichern drücken</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Saves both lists, the case, Ignore Extension and the find options under the name</source>
        <translation>Speichert beide Listen, die Schreibweise, „Endung auslassen“ und die Suchoptionen unter dem Namen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Deletes the saved rule set of that name</source>
        <translation>Löscht den gespeicherten Regelsatz dieses Namens</translation>
    </message>
    <message>
        <source>Rule set:</source>
        <translation>Regelsatz:</translation>
    </message>
    <message>
        <source>The rules run with these options of find and replace</source>
        <translation>Die Regeln laufen mit diesen Optionen von Suchen und Ersetzen</translation>
    </message>
    <message>
        <source>There is no rule set &quot;%1&quot; any more</source>
        <translation>Den Regelsatz „%1“ gibt es nicht mehr</translation>
    </message>
    <message>
        <source>One rule a line: the text to look for on the left, what replaces it on the same line on the right. Return goes to the other list; Tab too.</source>
        <translation>Eine Regel je Zeile: links der gesuchte Text, rechts in derselben Zeile, was ihn ersetzt. Die Eingabetaste wechselt in die andere Liste, die Tabulatortaste ebenso.</translation>
    </message>
</context>
<context>
    <name>ColumnBlock</name>
    <message>
        <source>The clipboard holds %1 lines and the block %2: paste one line for each line of the block, or a single line for all of them; nothing was pasted</source>
        <translation>Die Zwischenablage enthält %1 Zeilen und der Block %2: Fügen Sie eine Zeile für jede Zeile des Blocks ein oder eine einzige Zeile für alle; nichts wurde eingefügt</translation>
    </message>
    <message>
        <source>Line %1 ends before the block begins, so the line pasted for it would have no place; nothing was pasted</source>
        <translation>Zeile %1 endet vor dem Block, die für sie eingefügte Zeile hätte dort keinen Platz; nichts wurde eingefügt</translation>
    </message>
</context>
<context>
    <name>DetailsLoader</name>
    <message>
        <source>The files&apos; details cannot be read: %1</source>
        <translation>Die Angaben der Dateien können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the program&apos;s own folder is unknown</source>
        <translation>der Ordner des Programms selbst ist unbekannt</translation>
    </message>
    <message>
        <source>%1 belongs to another version of the program</source>
        <translation>%1 gehört zu einer anderen Version des Programms</translation>
    </message>
</context>
<context>
    <name>DetailsReading</name>
    <message>
        <source>Reading the files&apos; details…</source>
        <translation>Die Angaben der Dateien werden gelesen …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Format Names</source>
        <translation>Namen formatieren</translation>
    </message>
</context>
<context>
    <name>DiscardEditsQuestion</name>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DriveNames</name>
    <message>
        <source>this drive refuses the control character U+%1 in a name</source>
        <translation>dieses Laufwerk lässt das Steuerzeichen U+%1 in keinem Namen zu</translation>
    </message>
    <message>
        <source>this drive refuses &apos;%1&apos; in a name</source>
        <translation>dieses Laufwerk lässt „%1“ in keinem Namen zu</translation>
    </message>
    <message>
        <source>this drive would not keep the name as it is: it drops a dot at the end of a name, or Windows cannot open the file</source>
        <translation>dieses Laufwerk behielte den Namen nicht, wie er ist: Es lässt einen Punkt am Ende eines Namens weg, oder Windows kann die Datei nicht öffnen</translation>
    </message>
    <message>
        <source>this drive would not keep the name as it is: it drops a space at the end of a name, or Windows cannot open the file</source>
        <translation>dieses Laufwerk behielte den Namen nicht, wie er ist: Es lässt ein Leerzeichen am Ende eines Namens weg, oder Windows kann die Datei nicht öffnen</translation>
    </message>
</context>
<context>
    <name>EditMemory</name>
    <message>
        <source>1 edited name is not applied yet.</source>
        <translation>1 bearbeiteter Name ist noch nicht angewendet.</translation>
    </message>
    <message numerus="yes">
        <source>%n edited names are not applied yet.</source>
        <translation>
            <numerusform>%n bearbeiteter Name ist noch nicht angewendet.</numerusform>
            <numerusform>%n bearbeitete Namen sind noch nicht angewendet.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 typed name was let go: its file was replaced outside Quillet</source>
        <translation>1 eingegebener Name wurde verworfen: Seine Datei wurde außerhalb von Quillet ersetzt</translation>
    </message>
    <message numerus="yes">
        <source>%n typed names were let go: their files were replaced outside Quillet</source>
        <translation>
            <numerusform>%n eingegebener Name wurde verworfen: Seine Datei wurde außerhalb von Quillet ersetzt</numerusform>
            <numerusform>%n eingegebene Namen wurden verworfen: Ihre Dateien wurden außerhalb von Quillet ersetzt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindPattern</name>
    <message>
        <source>Not a valid regular expression: %1 at %2</source>
        <translation>Kein gültiger regulärer Ausdruck: %1 an Stelle %2</translation>
    </message>
    <message>
        <source>Not a valid replacement: %1 names group %2, but the regular expression has no groups</source>
        <translation>Keine gültige Ersetzung: %1 nennt Gruppe %2, aber der reguläre Ausdruck hat keine Gruppen</translation>
    </message>
    <message>
        <source>Not a valid replacement: %1 names group %2, but the regular expression has only one group</source>
        <translation>Keine gültige Ersetzung: %1 nennt Gruppe %2, aber der reguläre Ausdruck hat nur eine Gruppe</translation>
    </message>
    <message numerus="yes">
        <source>Not a valid replacement: %1 names group %2, but the regular expression has only %n groups</source>
        <translation>
            <numerusform>Keine gültige Ersetzung: %1 nennt Gruppe %2, aber der reguläre Ausdruck hat nur %n Gruppe</numerusform>
            <numerusform>Keine gültige Ersetzung: %1 nennt Gruppe %2, aber der reguläre Ausdruck hat nur %n Gruppen</numerusform>
        </translation>
    </message>
    <message>
        <source>The search was stopped on line %1: the regular expression took too long there, and nothing was changed</source>
        <translation>Die Suche wurde in Zeile %1 abgebrochen: Der reguläre Ausdruck brauchte dort zu lange, und nichts wurde geändert</translation>
    </message>
    <message>
        <source>The search was stopped on line %1: the regular expression needs more steps or memory there than a search may use (it backtracks too much, or repeats a group over too long a part of the line), and nothing was changed</source>
        <translation>Die Suche wurde in Zeile %1 abgebrochen: Der reguläre Ausdruck braucht dort mehr Schritte oder Speicher, als eine Suche darf (er geht zu oft zurück oder wiederholt eine Gruppe über einen zu langen Teil der Zeile), und nichts wurde geändert</translation>
    </message>
</context>
<context>
    <name>FindReplaceDialog</name>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>&amp;Nur ganzes Wort suchen</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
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
        <translation>&amp;Alle ersetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Find what</source>
        <translation>Suchen nach</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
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
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer A&amp;usdruck</translation>
    </message>
    <message>
        <source>The text to find is a Perl-compatible pattern, matched within each line;
\1 to \9 or $1 to $9 in the replacement stand for its groups, \0 or $0 for the whole match</source>
        <translation>Der gesuchte Text ist ein Perl-kompatibles Muster, das innerhalb jeder Zeile gesucht wird;
\1 bis \9 oder $1 bis $9 in der Ersetzung stehen für seine Gruppen, \0 oder $0 für den ganzen Treffer</translation>
    </message>
</context>
<context>
    <name>FolderEntry</name>
    <message>
        <source>This folder is read-only: names cannot be changed here</source>
        <translation>Dieser Ordner ist schreibgeschützt: Namen lassen sich hier nicht ändern</translation>
    </message>
    <message>
        <source>In this shared folder only the owner of an item may rename it</source>
        <translation>In diesem gemeinsamen Ordner darf nur der Eigentümer eines Eintrags ihn umbenennen</translation>
    </message>
    <message>
        <source>This name cannot stand as one line of the sheet (not UTF-8, or it holds a line break)</source>
        <translation>Dieser Name kann nicht als eine Zeile im Namensblatt stehen (kein UTF-8, oder er enthält einen Zeilenumbruch)</translation>
    </message>
</context>
<context>
    <name>FolderModel</name>
    <message>
        <source>Cannot open %1: %2; showing %3</source>
        <translation>%1 lässt sich nicht öffnen: %2; gezeigt wird %3</translation>
    </message>
    <message>
        <source>The list cannot be sorted while names are being changed</source>
        <translation>Die Liste lässt sich nicht sortieren, während Namen geändert werden</translation>
    </message>
</context>
<context>
    <name>FolderPane</name>
    <message>
        <source>Folder path</source>
        <translation>Ordnerpfad</translation>
    </message>
    <message>
        <source>Type a folder&apos;s path and press Enter to open it</source>
        <translation>Den Pfad eines Ordners eingeben und mit Eingabe öffnen</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>The folder chosen here is shown in the file list</source>
        <translation>Der hier gewählte Ordner wird in der Dateiliste gezeigt</translation>
    </message>
</context>
<context>
    <name>GroupRename</name>
    <message>
        <source>A group keeps the type of its main file; nothing was renamed</source>
        <translation>Eine Gruppe behält den Typ ihrer Hauptdatei; nichts wurde umbenannt</translation>
    </message>
    <message>
        <source>The files of this group changed since its line was decided; nothing was renamed</source>
        <translation>Die Dateien dieser Gruppe haben sich geändert, seit über ihre Zeile entschieden wurde; nichts wurde umbenannt</translation>
    </message>
    <message>
        <source>%1 could not be renamed to %2: %3</source>
        <translation>%1 konnte nicht in %2 umbenannt werden: %3</translation>
    </message>
    <message>
        <source>%1 stays %2 (%3)</source>
        <translation>%1 bleibt %2 (%3)</translation>
    </message>
    <message>
        <source>%1; the files of its group were put back</source>
        <translation>%1; die Dateien der Gruppe wurden zurückbenannt</translation>
    </message>
    <message>
        <source>%1; putting its group back failed: %2</source>
        <translation>%1; das Zurückbenennen der Gruppe schlug fehl: %2</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Renames</source>
        <translation>Umbenennungen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Rename passes</source>
        <translation>Umbenennungsläufe</translation>
    </message>
    <message>
        <source>Every rename pass, newest first</source>
        <translation>Jeder Umbenennungslauf, der neueste zuerst</translation>
    </message>
    <message>
        <source>No rename pass has been made yet.</source>
        <translation>Es wurde noch kein Umbenennungslauf gemacht.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Choose a pass to rename back</source>
        <translation>Einen Lauf zum Zurückbenennen wählen</translation>
    </message>
    <message>
        <source>Nothing of this pass is left to rename back</source>
        <translation>Von diesem Lauf ist nichts mehr zurückzubenennen</translation>
    </message>
    <message>
        <source>Rename the files of this pass back</source>
        <translation>Die Dateien dieses Laufs zurückbenennen</translation>
    </message>
    <message>
        <source>Old Name</source>
        <translation>Alter Name</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>Renames of the pass</source>
        <translation>Umbenennungen des Laufs</translation>
    </message>
    <message>
        <source>Each file of the chosen pass: its name before the pass and its name now</source>
        <translation>Jede Datei des gewählten Laufs: ihr Name vor dem Lauf und ihr Name jetzt</translation>
    </message>
    <message>
        <source>Choose a pass to see its renames</source>
        <translation>Einen Lauf wählen, um seine Umbenennungen zu sehen</translation>
    </message>
    <message>
        <source>Its renames cannot be read: %1</source>
        <translation>Seine Umbenennungen können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>What Undo renames back:</source>
        <translation>Was „Rückgängig“ zurückbenennt:</translation>
    </message>
</context>
<context>
    <name>JournalCommands</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>A rename journal cannot be read and was left alone: %1</source>
        <translation>Ein Umbenennungsprotokoll lässt sich nicht lesen und bleibt unberührt: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n rename journals cannot be read and were left alone: %1</source>
        <translation>
            <numerusform>%n Umbenennungsprotokoll lässt sich nicht lesen und bleibt unberührt: %1</numerusform>
            <numerusform>%n Umbenennungsprotokolle lassen sich nicht lesen und bleiben unberührt: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>A stopped rename pass cannot be finished or undone now: %1</source>
        <translation>Ein abgebrochener Umbenennungslauf lässt sich jetzt weder beenden noch rückgängig machen: %1</translation>
    </message>
    <message>
        <source>Finish It</source>
        <translation>Zu Ende führen</translation>
    </message>
    <message>
        <source>Undo It</source>
        <translation>Rückgängig machen</translation>
    </message>
    <message>
        <source>Leave As Is</source>
        <translation>So lassen</translation>
    </message>
    <message>
        <source>Its journal is gone</source>
        <translation>Sein Protokoll ist nicht mehr da</translation>
    </message>
    <message>
        <source>A later pass of this folder cannot be read: %1</source>
        <translation>Ein späterer Lauf in diesem Ordner lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>Its journal cannot be read: %1</source>
        <translation>Sein Protokoll lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>A later pass in this folder renamed some of the same names: undo it first</source>
        <translation>Ein späterer Lauf in diesem Ordner hat dieselben Namen umbenannt: ihn zuerst rückgängig machen</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Stopped before its end</source>
        <translation>Vor seinem Ende abgebrochen</translation>
    </message>
    <message>
        <source>Stopped while being renamed back</source>
        <translation>Beim Zurückbenennen abgebrochen</translation>
    </message>
    <message>
        <source>%1 of %2 renamed back</source>
        <translation>%1 von %2 zurückbenannt</translation>
    </message>
    <message>
        <source>Renamed back</source>
        <translation>Zurückbenannt</translation>
    </message>
    <message>
        <source>Finished after it stopped</source>
        <translation>Nach dem Abbruch zu Ende geführt</translation>
    </message>
    <message>
        <source>Undone after it stopped, some renames left</source>
        <translation>Nach dem Abbruch rückgängig gemacht, einige Umbenennungen bleiben</translation>
    </message>
    <message>
        <source>Left as it stopped</source>
        <translation>So gelassen, wie er abbrach</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Finish It renames the rest as the pass planned; Undo It renames back what it renamed; Leave As Is keeps the names as they are. A file caught between its two names gets one of them in every case, and files renamed together as a group all get their old names or all their new ones.</source>
        <translation>„Zu Ende führen“ benennt den Rest um, wie der Lauf es vorsah; „Rückgängig machen“ benennt zurück, was er umbenannt hat; „So lassen“ behält die Namen, wie sie sind. Eine Datei, die zwischen ihren beiden Namen steckt, bekommt in jedem Fall einen davon, und Dateien, die als Gruppe zusammen umbenannt werden, bekommen alle ihre alten oder alle ihre neuen Namen.</translation>
    </message>
</context>
<context>
    <name>JournalStore</name>
    <message>
        <source>it is not a file</source>
        <translation>es ist keine Datei</translation>
    </message>
    <message>
        <source>its contents belong to another journal</source>
        <translation>sein Inhalt gehört zu einem anderen Protokoll</translation>
    </message>
    <message>
        <source>its beginning is missing or damaged</source>
        <translation>sein Anfang fehlt oder ist beschädigt</translation>
    </message>
    <message>
        <source>its list of renames is missing or damaged</source>
        <translation>seine Liste der Umbenennungen fehlt oder ist beschädigt</translation>
    </message>
    <message>
        <source>its list of renames holds a name that is no name of a file in its folder</source>
        <translation>seine Liste der Umbenennungen enthält einen Namen, der kein Name einer Datei in seinem Ordner ist</translation>
    </message>
    <message>
        <source>its journal was written by an older Quillet, which did not note which drive it renamed on</source>
        <translation>sein Protokoll stammt von einem älteren Quillet, das nicht festhielt, auf welchem Laufwerk es umbenannte</translation>
    </message>
    <message>
        <source>the folder is not the one the pass renamed in</source>
        <translation>der Ordner ist nicht der, in dem der Lauf umbenannt hat</translation>
    </message>
    <message>
        <source>a rename names no folder of the pass</source>
        <translation>eine Umbenennung nennt keinen Ordner des Laufs</translation>
    </message>
</context>
<context>
    <name>LineModel</name>
    <message>
        <source>A line of the sheet holds at most %1 characters, and this would make one %2 long; nothing was inserted</source>
        <translation>Eine Zeile des Namensblatts fasst höchstens %1 Zeichen, und dies würde eine %2 Zeichen lang machen; nichts wurde eingefügt</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>What the last command did</source>
        <translation>Was der letzte Befehl getan hat</translation>
    </message>
    <message>
        <source>Pending renames</source>
        <translation>Anstehende Umbenennungen</translation>
    </message>
    <message>
        <source>What Rename ! will do with the sheet</source>
        <translation>Was „Umbenennen !“ mit dem Namensblatt tun wird</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>The entries of the folder; each line of the name sheet beside them is the new name of its entry</source>
        <translation>Die Einträge des Ordners; jede Zeile des Namensblatts daneben ist der neue Name ihres Eintrags</translation>
    </message>
    <message>
        <source>Name sheet</source>
        <translation>Namensblatt</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Number Filenames</source>
        <translation>Dateinamen nummerieren</translation>
    </message>
    <message>
        <source>Capitalized Case</source>
        <translation>Jedes Wort Groß</translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation>Satzanfang groß</translation>
    </message>
    <message>
        <source>UPPER CASE</source>
        <translation>GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>lower case</source>
        <translation>kleinbuchstaben</translation>
    </message>
    <message>
        <source>Ignore Extension</source>
        <translation>Endung auslassen</translation>
    </message>
    <message>
        <source>Hide Extension</source>
        <translation>Endung verbergen</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>; Alt+Up or Backspace opens the parent folder</source>
        <translation>; Alt+Pfeil hoch oder Rücktaste öffnet den übergeordneten Ordner</translation>
    </message>
    <message>
        <source>Format Names…</source>
        <translation>Namen formatieren …</translation>
    </message>
    <message>
        <source>One new name per line, beside its entry in the file list; Rename ! applies them; Alt+Shift+arrows or Alt+drag select a block of columns, and so do Shift+arrows or a drag in Block Selection (Ctrl+Shift+B)</source>
        <translation>Ein neuer Name je Zeile, neben seinem Eintrag in der Dateiliste; „Umbenennen !“ wendet sie an; Alt+Umschalt+Pfeiltasten oder Alt+Ziehen wählen einen Spaltenblock, in der Blockauswahl (Strg+Umschalt+B) auch Umschalt+Pfeiltasten oder Ziehen</translation>
    </message>
    <message>
        <source>Block Selection</source>
        <translation>Blockauswahl</translation>
    </message>
</context>
<context>
    <name>NameTemplate</name>
    <message>
        <source>The field {%1} takes nothing after a colon</source>
        <translation>Das Feld {%1} nimmt nichts nach einem Doppelpunkt</translation>
    </message>
    <message>
        <source>The } at position %1 closes no field; write }} for a brace in the name</source>
        <translation>Die } an Position %1 schließt kein Feld; für eine Klammer im Namen }} schreiben</translation>
    </message>
    <message>
        <source>The { at position %1 is not closed; write {{ for a brace in the name</source>
        <translation>Die { an Position %1 wird nicht geschlossen; für eine Klammer im Namen {{ schreiben</translation>
    </message>
    <message numerus="yes">
        <source>%n below the last entry</source>
        <translation>
            <numerusform>%n unter dem letzten Eintrag</numerusform>
            <numerusform>%n unter dem letzten Eintrag</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n beside an entry that cannot be renamed</source>
        <translation>
            <numerusform>%n neben einem Eintrag, der nicht umbenannt werden kann</numerusform>
            <numerusform>%n neben Einträgen, die nicht umbenannt werden können</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n whose file could not be read</source>
        <translation>
            <numerusform>%n, deren Datei nicht gelesen werden konnte</numerusform>
            <numerusform>%n, deren Dateien nicht gelesen werden konnten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n for a folder, which has no size</source>
        <translation>
            <numerusform>%n für einen Ordner, der keine Größe hat</numerusform>
            <numerusform>%n für Ordner, die keine Größe haben</numerusform>
        </translation>
    </message>
    <message>
        <source>1 line left as it was: %1</source>
        <translation>1 Zeile blieb, wie sie war: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n lines left as they were: %1</source>
        <translation>
            <numerusform>%n Zeile blieb, wie sie war: %1</numerusform>
            <numerusform>%n Zeilen blieben, wie sie waren: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>no date taken</source>
        <translation>kein Aufnahmedatum</translation>
    </message>
    <message>
        <source>no size in pixels</source>
        <translation>keine Größe in Pixeln</translation>
    </message>
    <message>
        <source>no camera</source>
        <translation>keine Kamera</translation>
    </message>
    <message>
        <source>no artist</source>
        <translation>kein Interpret</translation>
    </message>
    <message>
        <source>no album</source>
        <translation>kein Album</translation>
    </message>
    <message>
        <source>no title</source>
        <translation>kein Titel</translation>
    </message>
    <message>
        <source>no track number</source>
        <translation>keine Titelnummer</translation>
    </message>
    <message>
        <source>no year</source>
        <translation>kein Jahr</translation>
    </message>
    <message>
        <source>no genre</source>
        <translation>kein Genre</translation>
    </message>
    <message numerus="yes">
        <source>%n with %1</source>
        <translation>
            <numerusform>%n: %1</numerusform>
            <numerusform>%n: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The date format in {%1} would put a &quot;/&quot; in every name, and no name can hold one: use &quot;-&quot; or &quot;.&quot; instead</source>
        <translation>Das Datumsformat in {%1} würde in jeden Namen einen „/“ setzen, und kein Name kann einen enthalten: stattdessen „-“ oder „.“ verwenden</translation>
    </message>
    <message>
        <source>The &quot;/&quot; at position %1 would be in every name, and no name can hold one</source>
        <translation>Der „/“ an Position %1 stünde in jedem Namen, und kein Name kann einen enthalten</translation>
    </message>
    <message numerus="yes">
        <source>%n that would change the extension, which Hide Extension keeps</source>
        <translation>
            <numerusform>%n, die die Endung ändern würde, die „Endung verbergen“ beibehält</numerusform>
            <numerusform>%n, die die Endung ändern würden, die „Endung verbergen“ beibehält</numerusform>
        </translation>
    </message>
    <message>
        <source>{name} the line as it stands</source>
        <translation>{name} die Zeile, wie sie ist</translation>
    </message>
    <message>
        <source>{n} the counter, {n:3} gives 001</source>
        <translation>{n} der Zähler, {n:3} ergibt 001</translation>
    </message>
    <message>
        <source>each file keeps its extension; {ext} puts it where you want it, {ext:lower} or {ext:upper} in small or capital letters</source>
        <translation>jede Datei behält ihre Endung; {ext} setzt sie, wohin Sie wollen, {ext:lower} oder {ext:upper} in Klein- oder Großbuchstaben</translation>
    </message>
    <message>
        <source>{folder} the folder&apos;s name</source>
        <translation>{folder} der Name des Ordners</translation>
    </message>
    <message>
        <source>{parent} the name of the entry&apos;s folder</source>
        <translation>{parent} der Name des Ordners, in dem der Eintrag steht</translation>
    </message>
    <message>
        <source>{modified:yyyy-MM-dd} the file&apos;s date</source>
        <translation>{modified:yyyy-MM-dd} das Datum der Datei</translation>
    </message>
    <message>
        <source>{size} its size in bytes</source>
        <translation>{size} ihre Größe in Bytes</translation>
    </message>
    <message>
        <source>{taken:yyyy-MM-dd} when a photo was taken</source>
        <translation>{taken:yyyy-MM-dd} wann ein Foto aufgenommen wurde</translation>
    </message>
    <message>
        <source>{width} a picture&apos;s width in pixels</source>
        <translation>{width} die Breite eines Bildes in Pixeln</translation>
    </message>
    <message>
        <source>{height} its height</source>
        <translation>{height} seine Höhe</translation>
    </message>
    <message>
        <source>{camera} the camera that took it</source>
        <translation>{camera} die Kamera, die es aufgenommen hat</translation>
    </message>
    <message>
        <source>{artist} an audio file&apos;s artist</source>
        <translation>{artist} der Interpret einer Audiodatei</translation>
    </message>
    <message>
        <source>{album} its album</source>
        <translation>{album} ihr Album</translation>
    </message>
    <message>
        <source>{title} its title</source>
        <translation>{title} ihr Titel</translation>
    </message>
    <message>
        <source>{track:2} its track number in two digits</source>
        <translation>{track:2} ihre Titelnummer zweistellig</translation>
    </message>
    <message>
        <source>{year} its year</source>
        <translation>{year} ihr Jahr</translation>
    </message>
    <message>
        <source>{genre} its genre</source>
        <translation>{genre} ihr Genre</translation>
    </message>
    <message>
        <source>Unknown field {%1}: the fields are %2</source>
        <translation>Unbekanntes Feld {%1}: Die Felder sind %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>The field {%1} takes lower or upper after a colon, not %2</source>
        <translation>Das Feld {%1} nimmt nach einem Doppelpunkt lower oder upper, nicht %2</translation>
    </message>
    <message>
        <source>The width in {%1:%2} must be a number from 1 to %3</source>
        <translation>Die Breite in {%1:%2} muss eine Zahl von 1 bis %3 sein</translation>
    </message>
    <message>
        <source>{{ and }} a brace</source>
        <translation>{{ und }} eine Klammer</translation>
    </message>
</context>
<context>
    <name>NameTemplateDialog</name>
    <message>
        <source>Format Names</source>
        <translation>Namen formatieren</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>The digits of {n}, with leading zeros; {n:3} sets its own</source>
        <translation>Die Stellen von {n}, mit führenden Nullen; {n:3} legt eigene fest</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Becomes</source>
        <translation>Wird zu</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>S&amp;tep</source>
        <translation>Sc&amp;hritt</translation>
    </message>
    <message>
        <source>&amp;Width</source>
        <translation>&amp;Breite</translation>
    </message>
    <message>
        <source>T&amp;emplate</source>
        <translation>V&amp;orlage</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>Zähler</translation>
    </message>
    <message numerus="yes">
        <source>The %n selected lines become:</source>
        <translation>
            <numerusform>Die %n ausgewählte Zeile wird zu:</numerusform>
            <numerusform>Die %n ausgewählten Zeilen werden zu:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n lines of the sheet become:</source>
        <translation>
            <numerusform>Die %n Zeile des Blatts wird zu:</numerusform>
            <numerusform>Alle %n Zeilen des Blatts werden zu:</numerusform>
        </translation>
    </message>
    <message>
        <source>The selected line becomes:</source>
        <translation>Die ausgewählte Zeile wird zu:</translation>
    </message>
    <message>
        <source>The one line of the sheet becomes:</source>
        <translation>Die eine Zeile des Blatts wird zu:</translation>
    </message>
    <message>
        <source>Of the lines shown: %1</source>
        <translation>Von den gezeigten Zeilen: %1</translation>
    </message>
</context>
<context>
    <name>Numbering</name>
    <message numerus="yes">
        <source>Cannot number %n lines from %1: the last number would pass 2147483647</source>
        <translation>
            <numerusform>%n Zeile kann nicht ab %1 nummeriert werden: Die letzte Nummer wäre größer als 2147483647</numerusform>
            <numerusform>%n Zeilen können nicht ab %1 nummeriert werden: Die letzte Nummer wäre größer als 2147483647</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NumberingDialog</name>
    <message>
        <source>Number Filenames</source>
        <translation>Dateinamen nummerieren</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>The number of the first line</source>
        <translation>Die Nummer der ersten Zeile</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Davor</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Dahinter</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>The name every line gets beside its number</source>
        <translation>Der Name, den jede Zeile neben ihrer Nummer bekommt</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Pad Name</source>
        <translation>Name auffüllen</translation>
    </message>
    <message>
        <source>Numbers get leading zeros to one width</source>
        <translation>Nummern bekommen führende Nullen auf eine gemeinsame Breite</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>ParseInteger</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>PassJournal</name>
    <message>
        <source>its folder %1 cannot be made (%2)</source>
        <translation>sein Ordner %1 lässt sich nicht anlegen (%2)</translation>
    </message>
    <message>
        <source>it cannot be made in %1 (%2)</source>
        <translation>es lässt sich in %1 nicht anlegen (%2)</translation>
    </message>
    <message>
        <source>it cannot be written in %1 (%2)</source>
        <translation>es lässt sich in %1 nicht schreiben (%2)</translation>
    </message>
    <message>
        <source>another Quillet is working on it</source>
        <translation>ein anderes Quillet arbeitet daran</translation>
    </message>
    <message>
        <source>The temporary name cannot be written down in the journal (%1)</source>
        <translation>Der vorläufige Name lässt sich nicht im Protokoll festhalten (%1)</translation>
    </message>
</context>
<context>
    <name>PassRecovery</name>
    <message numerus="yes">
        <source>%n left alone (%1)</source>
        <translation>
            <numerusform>%n unberührt gelassen (%1)</numerusform>
            <numerusform>%n unberührt gelassen (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>another Quillet is working on it</source>
        <translation>ein anderes Quillet arbeitet daran</translation>
    </message>
    <message>
        <source>it is complete</source>
        <translation>es ist vollständig</translation>
    </message>
    <message>
        <source>its folder %1 cannot be opened (%2)</source>
        <translation>sein Ordner %1 lässt sich nicht öffnen (%2)</translation>
    </message>
    <message>
        <source>another item stands under its name, and the item itself is under neither</source>
        <translation>unter seinem Namen steht ein anderes Element, und das Element selbst steht unter keinem der beiden</translation>
    </message>
    <message>
        <source>it is under neither of its names</source>
        <translation>es steht unter keinem seiner beiden Namen</translation>
    </message>
    <message>
        <source>Its journal cannot be written: %1</source>
        <translation>Sein Protokoll lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>its name cannot be written as text</source>
        <translation>sein Name lässt sich nicht als Text schreiben</translation>
    </message>
    <message>
        <source>the item is also under its other name, and this one cannot go</source>
        <translation>das Element steht auch unter seinem anderen Namen, und dieser lässt sich nicht entfernen</translation>
    </message>
    <message>
        <source>The journal&apos;s end cannot be written (%1)</source>
        <translation>Das Ende des Protokolls lässt sich nicht schreiben (%1)</translation>
    </message>
    <message>
        <source>Renaming a pass back in %1 stopped after %2 of %3 renames.</source>
        <translation>Das Zurückbenennen eines Laufs in %1 brach nach %2 von %3 Umbenennungen ab.</translation>
    </message>
    <message>
        <source>A rename pass in %1 stopped after %2 of %3 renames.</source>
        <translation>Ein Umbenennungslauf in %1 brach nach %2 von %3 Umbenennungen ab.</translation>
    </message>
    <message>
        <source>The stopped rename pass in %1 was left as it is: %2</source>
        <translation>Der abgebrochene Umbenennungslauf in %1 bleibt, wie er ist: %2</translation>
    </message>
    <message>
        <source>The stopped rename pass in %1 is finished: %2 of %3 renames done</source>
        <translation>Der abgebrochene Umbenennungslauf in %1 ist zu Ende geführt: %2 von %3 Umbenennungen erledigt</translation>
    </message>
    <message>
        <source>The stopped rename pass in %1 is undone: %2 of %3 renames still stand</source>
        <translation>Der abgebrochene Umbenennungslauf in %1 ist rückgängig gemacht: %2 von %3 Umbenennungen bestehen noch</translation>
    </message>
    <message>
        <source>The stopped rename pass in %1 is left as it stopped: %2 of %3 renames done</source>
        <translation>Der abgebrochene Umbenennungslauf in %1 bleibt, wie er abbrach: %2 von %3 Umbenennungen erledigt</translation>
    </message>
    <message>
        <source>the group of %1 was renamed on to its end</source>
        <translation>die Gruppe von %1 wurde bis zu Ende umbenannt</translation>
    </message>
    <message>
        <source>the group of %1 was put back whole</source>
        <translation>die Gruppe von %1 wurde ganz zurückgesetzt</translation>
    </message>
    <message>
        <source>%1 (not found)</source>
        <translation>%1 (nicht gefunden)</translation>
    </message>
    <message>
        <source>the group of %1 stays split: %2</source>
        <translation>die Gruppe von %1 bleibt getrennt: %2</translation>
    </message>
    <message>
        <source>its journal does not say which item it is</source>
        <translation>sein Protokoll sagt nicht, welches Element es ist</translation>
    </message>
    <message>
        <source>the item under its name has changed since the pass began</source>
        <translation>das Element unter seinem Namen hat sich seit Beginn des Laufs geändert</translation>
    </message>
</context>
<context>
    <name>RenameCommands</name>
    <message>
        <source>The marks beside the sheet were out of date and now show what each line will do; check them and press Rename ! again</source>
        <translation>Die Markierungen neben dem Namensblatt waren veraltet und zeigen jetzt, was jede Zeile tun wird; prüfen Sie sie und drücken Sie erneut „Umbenennen !“</translation>
    </message>
    <message>
        <source>The sheet has %1 %2 for %3 %4: below an added or removed line, every line stands beside another entry.</source>
        <translation>Das Namensblatt hat %1 %2 für %3 %4: Unter einer hinzugefügten oder entfernten Zeile steht jede Zeile neben einem anderen Eintrag.</translation>
    </message>
    <message>
        <source>line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Rename Anyway</source>
        <translation>Trotzdem umbenennen</translation>
    </message>
    <message>
        <source>Renaming files back…</source>
        <translation>Dateien werden zurückbenannt …</translation>
    </message>
    <message>
        <source>No rename to undo in this folder</source>
        <translation>In diesem Ordner gibt es keine Umbenennung rückgängig zu machen</translation>
    </message>
    <message>
        <source>this drive</source>
        <translation>dieses Laufwerk</translation>
    </message>
    <message numerus="yes">
        <source>On this drive (%1), %n of the items to rename cannot be renamed without a risk: should another program create the same name at the same moment, its file could be lost.

Rename them anyway? The answer holds for this drive until Quillet is closed.</source>
        <translation>
            <numerusform>Auf diesem Laufwerk (%1) lässt sich %n der umzubenennenden Elemente nicht ohne Risiko umbenennen: Legt ein anderes Programm im selben Moment denselben Namen an, könnte seine Datei verloren gehen.

Trotzdem umbenennen? Die Antwort gilt für dieses Laufwerk, bis Quillet geschlossen wird.</numerusform>
            <numerusform>Auf diesem Laufwerk (%1) lassen sich %n der umzubenennenden Elemente nicht ohne Risiko umbenennen: Legt ein anderes Programm im selben Moment denselben Namen an, könnte seine Datei verloren gehen.

Trotzdem umbenennen? Die Antwort gilt für dieses Laufwerk, bis Quillet geschlossen wird.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RenameGutter</name>
    <message>
        <source>What each line does</source>
        <translation>Was jede Zeile tut</translation>
    </message>
</context>
<context>
    <name>RenameHistory</name>
    <message>
        <source>the folder they were renamed in has been deleted since the rename</source>
        <translation>der Ordner, in dem sie umbenannt wurden, wurde seitdem gelöscht</translation>
    </message>
    <message>
        <source>the folder they were renamed in cannot be opened (%1)</source>
        <translation>der Ordner, in dem sie umbenannt wurden, lässt sich nicht öffnen (%1)</translation>
    </message>
    <message>
        <source>the folder at this place is no longer the one they were renamed in (it was moved or replaced since)</source>
        <translation>der Ordner an dieser Stelle ist nicht mehr der, in dem sie umbenannt wurden (er wurde seitdem verschoben oder ersetzt)</translation>
    </message>
    <message>
        <source>Its former name cannot be written from the sheet&apos;s text</source>
        <translation>Der frühere Name lässt sich nicht aus dem Text des Namensblatts bilden</translation>
    </message>
    <message>
        <source>No Files Renamed Back</source>
        <translation>Keine Dateien zurückbenannt</translation>
    </message>
    <message>
        <source>in the folder they were renamed in, which has been moved since</source>
        <translation>im Ordner, in dem sie umbenannt wurden und der seitdem verschoben wurde</translation>
    </message>
    <message>
        <source>in %1: the folder was moved there since the rename</source>
        <translation>in %1: Der Ordner wurde seit dem Umbenennen dorthin verschoben</translation>
    </message>
    <message>
        <source>Undo renaming 1 file</source>
        <translation>Umbenennen von 1 Datei rückgängig machen</translation>
    </message>
    <message numerus="yes">
        <source>Undo renaming %n files</source>
        <translation>
            <numerusform>Umbenennen von %n Datei rückgängig machen</numerusform>
            <numerusform>Umbenennen von %n Dateien rückgängig machen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Files Renamed Back</source>
        <translation>
            <numerusform>%n Datei zurückbenannt</numerusform>
            <numerusform>%n Dateien zurückbenannt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed (%1)</source>
        <translation>
            <numerusform>%n fehlgeschlagen (%1)</numerusform>
            <numerusform>%n fehlgeschlagen (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>their journal cannot be read (%1)</source>
        <translation>ihr Protokoll lässt sich nicht lesen (%1)</translation>
    </message>
    <message>
        <source>the journal of the undo cannot be written: %1</source>
        <translation>das Protokoll des Rückgängigmachens lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>the end of the undo&apos;s journal cannot be written (%1)</source>
        <translation>das Ende des Protokolls des Rückgängigmachens lässt sich nicht schreiben (%1)</translation>
    </message>
    <message>
        <source>%1 stays %2 (%3)</source>
        <translation>%1 bleibt %2 (%3)</translation>
    </message>
    <message>
        <source>%1; its group is left split: %2</source>
        <translation>%1; seine Gruppe bleibt getrennt: %2</translation>
    </message>
    <message>
        <source>%1; so the files of its group already renamed back were renamed forward again: %2</source>
        <translation>%1; daher wurden die schon zurückbenannten Dateien seiner Gruppe wieder vorwärts umbenannt: %2</translation>
    </message>
    <message>
        <source>%1; so the files of its group were left as they are</source>
        <translation>%1; daher blieben die Dateien seiner Gruppe, wie sie sind</translation>
    </message>
    <message>
        <source>its journal does not say which item it is</source>
        <translation>sein Protokoll sagt nicht, welches Element es ist</translation>
    </message>
</context>
<context>
    <name>RenameItem</name>
    <message>
        <source>Another program replaced the item just before it was to be renamed; the item that replaced it keeps its name</source>
        <translation>Ein anderes Programm hat den Eintrag kurz vor dem Umbenennen ersetzt; der Eintrag, der ihn ersetzt hat, behält seinen Namen</translation>
    </message>
    <message>
        <source>Another program replaced the item just before it was to be renamed; the item that replaced it is now named &quot;%1&quot;</source>
        <translation>Ein anderes Programm hat den Eintrag kurz vor dem Umbenennen ersetzt; der Eintrag, der ihn ersetzt hat, heißt jetzt „%1“</translation>
    </message>
    <message>
        <source>Another program changed the folder while the item was renamed; nothing is named &quot;%1&quot; now</source>
        <translation>Ein anderes Programm hat den Ordner während des Umbenennens geändert; nichts heißt jetzt „%1“</translation>
    </message>
    <message>
        <source>The item is no longer in the folder</source>
        <translation>Der Eintrag ist nicht mehr im Ordner</translation>
    </message>
    <message>
        <source>The file system now gives the item another number, and nothing else tells it from a replacement; read the folder again to rename it</source>
        <translation>Das Dateisystem gibt dem Eintrag jetzt eine andere Nummer, und nichts sonst unterscheidet ihn von einem Ersatz; lesen Sie den Ordner neu ein, um ihn umzubenennen</translation>
    </message>
    <message>
        <source>The item has changed since the folder was read</source>
        <translation>Der Eintrag hat sich geändert, seit der Ordner gelesen wurde</translation>
    </message>
    <message>
        <source>%1; it could not get its old name back and is now named &quot;%2&quot;</source>
        <translation>%1; er konnte seinen alten Namen nicht zurückbekommen und heißt jetzt „%2“</translation>
    </message>
    <message>
        <source>Another item already has the name &quot;%1&quot;</source>
        <translation>Ein anderer Eintrag hat bereits den Namen „%1“</translation>
    </message>
    <message>
        <source>this drive</source>
        <translation>dieses Laufwerk</translation>
    </message>
    <message>
        <source>Not renamed: on this drive (%1) no step renames it without a risk: another program creating the same name at the same moment could lose its file. Rename ! asks before it takes that risk</source>
        <translation>Nicht umbenannt: Auf diesem Laufwerk (%1) benennt kein Schritt es ohne Risiko um: Ein anderes Programm, das im selben Moment denselben Namen anlegt, könnte seine Datei verlieren. „Umbenennen !“ fragt, bevor es dieses Risiko eingeht</translation>
    </message>
    <message>
        <source>The drive (%1) refused the name: %2</source>
        <translation>Das Laufwerk (%1) hat den Namen abgelehnt: %2</translation>
    </message>
    <message>
        <source>The drive (%1) refused the name &quot;%2&quot; (%3)</source>
        <translation>Das Laufwerk (%1) hat den Namen „%2“ abgelehnt (%3)</translation>
    </message>
    <message>
        <source>The server behind this drive (%1) did not allow it (%2): the folder or the item may belong to another account there</source>
        <translation>Der Server hinter diesem Laufwerk (%1) hat es nicht erlaubt (%2): Der Ordner oder das Element gehört dort vielleicht einem anderen Konto</translation>
    </message>
    <message>
        <source>this drive cannot tell a listed file from another put in its place with the same size and modification time</source>
        <translation>dieses Laufwerk kann eine aufgelistete Datei nicht von einer anderen unterscheiden, die mit gleicher Größe und Änderungszeit an ihre Stelle gesetzt wurde</translation>
    </message>
    <message>
        <source>The folder of this item is no longer listed; read it again to rename the item</source>
        <translation>Der Ordner dieses Eintrags wird nicht mehr aufgeführt; lesen Sie ihn erneut, um den Eintrag umzubenennen</translation>
    </message>
</context>
<context>
    <name>RenameMarks</name>
    <message>
        <source>Rename failed: </source>
        <translation>Umbenennen fehlgeschlagen: </translation>
    </message>
    <message>
        <source>A line was added here: from here down every line stands beside another entry</source>
        <translation>Hier wurde eine Zeile hinzugefügt: Von hier an steht jede Zeile neben einem anderen Eintrag</translation>
    </message>
    <message>
        <source>A line was removed here: from here down every line stands beside another entry</source>
        <translation>Hier wurde eine Zeile entfernt: Von hier an steht jede Zeile neben einem anderen Eintrag</translation>
    </message>
</context>
<context>
    <name>RenamePlan</name>
    <message numerus="yes">
        <source>%n to rename</source>
        <translation>
            <numerusform>%n umzubenennen</numerusform>
            <numerusform>%n umzubenennen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 conflict</source>
        <translation>1 Konflikt</translation>
    </message>
    <message numerus="yes">
        <source>%n conflicts</source>
        <translation>
            <numerusform>%n Konflikt</numerusform>
            <numerusform>%n Konflikte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n refused</source>
        <translation>
            <numerusform>%n abgelehnt</numerusform>
            <numerusform>%n abgelehnt</numerusform>
        </translation>
    </message>
    <message>
        <source>a name cannot be empty</source>
        <translation>ein Name kann nicht leer sein</translation>
    </message>
    <message>
        <source>&quot;.&quot; and &quot;..&quot; are no names of their own</source>
        <translation>„.“ und „..“ sind keine eigenen Namen</translation>
    </message>
    <message>
        <source>a name cannot hold &quot;/&quot;</source>
        <translation>ein Name kann kein „/“ enthalten</translation>
    </message>
    <message>
        <source>a name cannot hold a NUL character</source>
        <translation>ein Name kann kein NUL-Zeichen enthalten</translation>
    </message>
    <message>
        <source>a name cannot hold a line break</source>
        <translation>ein Name kann keinen Zeilenumbruch enthalten</translation>
    </message>
    <message>
        <source>a name cannot hold half of a surrogate pair: it would reach the disk as &quot;?&quot;</source>
        <translation>ein Name kann kein halbes Surrogatpaar enthalten: Es käme als „?“ auf dem Datenträger an</translation>
    </message>
    <message>
        <source>the entry beside line %1</source>
        <translation>der Eintrag neben Zeile %1</translation>
    </message>
    <message>
        <source>Will be renamed</source>
        <translation>Wird umbenannt</translation>
    </message>
    <message>
        <source>Keeps its name</source>
        <translation>Behält seinen Namen</translation>
    </message>
    <message>
        <source>An empty line leaves its entry as it is</source>
        <translation>Eine leere Zeile lässt ihren Eintrag, wie er ist</translation>
    </message>
    <message>
        <source>No entry stands beside this line: it renames nothing</source>
        <translation>Neben dieser Zeile steht kein Eintrag: Sie benennt nichts um</translation>
    </message>
    <message>
        <source>This entry cannot be renamed: its name cannot stand as one line of the sheet, or the folder does not let you rename it</source>
        <translation>Dieser Eintrag lässt sich nicht umbenennen: Sein Name kann nicht als eine Zeile im Namensblatt stehen, oder der Ordner erlaubt kein Umbenennen</translation>
    </message>
    <message>
        <source>Not a valid name: %1</source>
        <translation>Kein gültiger Name: %1</translation>
    </message>
    <message>
        <source>Too long: %1 bytes, a name holds at most %2</source>
        <translation>Zu lang: %1 Bytes, ein Name fasst höchstens %2</translation>
    </message>
    <message>
        <source>Conflict: line %1 asks for the same name; neither is renamed</source>
        <translation>Konflikt: Zeile %1 verlangt denselben Namen; keine der beiden wird umbenannt</translation>
    </message>
    <message>
        <source>Conflict: the folder already holds this name (not shown in the list)</source>
        <translation>Konflikt: Der Ordner enthält diesen Namen bereits (nicht in der Liste gezeigt)</translation>
    </message>
    <message>
        <source>Conflict: the name is taken (%1), and a rename never replaces a file</source>
        <translation>Konflikt: Der Name ist vergeben (%1), und ein Umbenennen ersetzt nie eine Datei</translation>
    </message>
    <message>
        <source>Conflict: %1 gives this name up only later in the pass; a rename never replaces a file</source>
        <translation>Konflikt: Diesen Namen gibt %1 erst später im Durchgang frei; ein Umbenennen ersetzt nie eine Datei</translation>
    </message>
    <message>
        <source>Not a valid name for a file of its group, %1: %2</source>
        <translation>Kein gültiger Name für eine Datei der Gruppe, %1: %2</translation>
    </message>
    <message>
        <source>Too long for a file of its group: %1 would be %2 bytes, a name holds at most %3</source>
        <translation>Zu lang für eine Datei der Gruppe: %1 hätte %2 Bytes, ein Name hat höchstens %3</translation>
    </message>
    <message>
        <source>A group keeps the type of its main file: the name must end in %1 (in either case), as its companions keep theirs</source>
        <translation>Eine Gruppe behält den Typ ihrer Hauptdatei: Der Name muss auf %1 enden (groß oder klein), wie ihre Begleiter ihren behalten</translation>
    </message>
    <message>
        <source>A file of this group cannot be renamed, and a group is renamed whole or not at all</source>
        <translation>Eine Datei dieser Gruppe kann nicht umbenannt werden, und eine Gruppe wird ganz oder gar nicht umbenannt</translation>
    </message>
    <message>
        <source>Conflict: line %1 asks for %2 too, which a file of this group would get; neither is renamed</source>
        <translation>Konflikt: Zeile %1 verlangt ebenfalls %2, den eine Datei dieser Gruppe bekäme; keine wird umbenannt</translation>
    </message>
    <message>
        <source>Conflict: the folder already holds %1 (not shown in the list), which a file of this group would get</source>
        <translation>Konflikt: Der Ordner enthält bereits %1 (nicht in der Liste gezeigt), den eine Datei dieser Gruppe bekäme</translation>
    </message>
    <message>
        <source>Conflict: %1, which a file of this group would get, is taken (%2), and a rename never replaces a file</source>
        <translation>Konflikt: %1, den eine Datei dieser Gruppe bekäme, ist vergeben (%2), und eine Umbenennung ersetzt nie eine Datei</translation>
    </message>
    <message>
        <source>Conflict: %1 gives %2 up only later in the pass, which a file of this group would get; a rename never replaces a file</source>
        <translation>Konflikt: %1 gibt %2 erst später im Durchgang frei, den eine Datei dieser Gruppe bekäme; eine Umbenennung ersetzt nie eine Datei</translation>
    </message>
    <message>
        <source>Conflict: two files of this group would meet at %1, or one would take another&apos;s name</source>
        <translation>Konflikt: Zwei Dateien dieser Gruppe bekämen %1, oder eine nähme den Namen einer anderen</translation>
    </message>
    <message>
        <source>Will be renamed, and the file will be hidden: its new name starts with a dot</source>
        <translation>Wird umbenannt, und die Datei wird versteckt: Ihr neuer Name beginnt mit einem Punkt</translation>
    </message>
    <message>
        <source>this drive</source>
        <translation>dieses Laufwerk</translation>
    </message>
    <message>
        <source>Will be renamed only if you agree: on this drive (%1) no step renames it without a risk, and another program creating the same name at the same moment could lose its file</source>
        <translation>Wird nur umbenannt, wenn Sie zustimmen: Auf diesem Laufwerk (%1) benennt kein Schritt es ohne Risiko um, und ein anderes Programm, das im selben Moment denselben Namen anlegt, könnte seine Datei verlieren</translation>
    </message>
    <message>
        <source>Not a name the drive (%1) keeps for a file of its group, %2: %3</source>
        <translation>Kein Name, den das Laufwerk (%1) für eine Datei seiner Gruppe behält, %2: %3</translation>
    </message>
    <message>
        <source>Not a name the drive (%1) keeps: %2</source>
        <translation>Kein Name, den das Laufwerk (%1) behält: %2</translation>
    </message>
</context>
<context>
    <name>RenameProgress</name>
    <message>
        <source>Renaming files…</source>
        <translation>Dateien werden umbenannt…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>RenameReport</name>
    <message>
        <source>&quot;%1&quot; is now named &quot;%2&quot;</source>
        <translation>„%1“ heißt jetzt „%2“</translation>
    </message>
    <message numerus="yes">
        <source>%n failed (hover the marked lines)</source>
        <translation>
            <numerusform>%n fehlgeschlagen (Maus über die markierten Zeilen halten)</numerusform>
            <numerusform>%n fehlgeschlagen (Maus über die markierten Zeilen halten)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(and %n more)</source>
        <translation>
            <numerusform>(und %n weiterer)</numerusform>
            <numerusform>(und %n weitere)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, with %n companions</source>
        <translation>
            <numerusform>, mit %n Begleiter</numerusform>
            <numerusform>, mit %n Begleitern</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RenameSession</name>
    <message>
        <source>Nothing was renamed: the pass&apos;s journal cannot be written (%1)</source>
        <translation>Nichts wurde umbenannt: das Protokoll des Laufs lässt sich nicht schreiben (%1)</translation>
    </message>
</context>
<context>
    <name>RenameTarget</name>
    <message numerus="yes">
        <source>%n Files Renamed</source>
        <translation>
            <numerusform>%n Datei umbenannt</numerusform>
            <numerusform>%n Dateien umbenannt</numerusform>
        </translation>
    </message>
    <message>
        <source>No Files Renamed</source>
        <translation>Keine Dateien umbenannt</translation>
    </message>
</context>
<context>
    <name>RuleList</name>
    <message>
        <source>%1 (line %2 of the Auto Replace list)</source>
        <translation>%1 (Zeile %2 der Liste „Automatisch ersetzen“)</translation>
    </message>
</context>
<context>
    <name>RuleSetStore</name>
    <message>
        <source>%1: %2 is not a settings file Quillet can read</source>
        <translation>%1: %2 ist keine Einstellungsdatei, die Quillet lesen kann</translation>
    </message>
    <message>
        <source>%1: %2 cannot be written</source>
        <translation>%1: %2 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The rule set &quot;%1&quot; could not be saved</source>
        <translation>Der Regelsatz „%1“ konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The rule set &quot;%1&quot; could not be deleted</source>
        <translation>Der Regelsatz „%1“ konnte nicht gelöscht werden</translation>
    </message>
</context>
<context>
    <name>SheetAlignment</name>
    <message>
        <source>The sheet has %1 for %2, and some typed lines can no longer be told apart from the entries they were typed for. Put the added or removed lines right (Ctrl+Z takes edits back), or press Refresh to drop every edit, then try again.</source>
        <extracomment>%1 is a count of lines (&quot;71 lines&quot;), %2 one of entries (&quot;70 entries&quot;)</extracomment>
        <translation>Das Namensblatt hat %1 für %2, und einige eingegebene Zeilen lassen sich nicht mehr den Einträgen zuordnen, für die sie eingegeben wurden. Bringen Sie die hinzugefügten oder entfernten Zeilen in Ordnung (Strg+Z nimmt Änderungen zurück) oder wählen Sie „Aktualisieren“ (F5), um alle Änderungen zu verwerfen, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 Zeile</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 Eintrag</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SheetFollower</name>
    <message>
        <source>%1 edited names change an extension; they show again when extensions are shown</source>
        <translation>%1 bearbeitete Namen ändern eine Endung; sie erscheinen wieder, wenn Endungen gezeigt werden</translation>
    </message>
    <message>
        <source>The folder can no longer be read: %1</source>
        <translation>Der Ordner lässt sich nicht mehr lesen: %1</translation>
    </message>
</context>
<context>
    <name>SheetLine</name>
    <message>
        <source>The name is empty</source>
        <translation>Der Name ist leer</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name a file can have</source>
        <translation>„%1“ ist kein Name, den eine Datei haben kann</translation>
    </message>
    <message>
        <source>A name cannot hold &quot;/&quot;</source>
        <translation>Ein Name kann kein „/“ enthalten</translation>
    </message>
    <message>
        <source>A name cannot hold a NUL character</source>
        <translation>Ein Name kann kein NUL-Zeichen enthalten</translation>
    </message>
    <message>
        <source>A name cannot hold a line break</source>
        <translation>Ein Name kann keinen Zeilenumbruch enthalten</translation>
    </message>
    <message>
        <source>The name holds a character that has no form on disk (a lone surrogate)</source>
        <translation>Der Name enthält ein Zeichen, das auf dem Datenträger keine Form hat (ein einzelnes Surrogat)</translation>
    </message>
    <message>
        <source>The name is longer than %1 bytes</source>
        <translation>Der Name ist länger als %1 Bytes</translation>
    </message>
</context>
<context>
    <name>SheetTools</name>
    <message>
        <source>Nothing was formatted: reading the files&apos; details was cancelled</source>
        <translation>Nichts wurde formatiert: Das Lesen der Angaben der Dateien wurde abgebrochen</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>The folder has changed outside Quillet; Refresh to show it</source>
        <translation>Der Ordner wurde außerhalb von Quillet geändert; „Aktualisieren“ zeigt ihn</translation>
    </message>
</context>
<context>
    <name>ViewCommands</name>
    <message>
        <source>The list cannot be sorted while a command changes names</source>
        <translation>Die Liste lässt sich nicht sortieren, während ein Befehl Namen ändert</translation>
    </message>
    <message>
        <source>Reading the dates the photos were taken; the list takes their order when they are read</source>
        <translation>Die Aufnahmedaten der Fotos werden gelesen; die Liste nimmt ihre Reihenfolge an, sobald sie gelesen sind</translation>
    </message>
    <message>
        <source>The dates taken are read, but lines were added to or removed from the sheet: choose Sort &gt; Date Taken to sort by them once each line stands beside its entry</source>
        <translation>Die Aufnahmedaten sind gelesen, doch im Blatt wurden Zeilen eingefügt oder entfernt: Wählen Sie Sortieren &gt; Aufnahmedatum, um danach zu sortieren, sobald jede Zeile neben ihrem Eintrag steht</translation>
    </message>
    <message>
        <source>Companions are not grouped: a typed name belongs to a file that would go with a photo or video of the same name (%1). Rename it, or put its name back, first.</source>
        <translation>Begleiter werden nicht gruppiert: Ein getippter Name gehört zu einer Datei, die zu einem Foto oder Video gleichen Namens käme (%1). Benennen Sie sie zuerst um, oder setzen Sie ihren Namen zurück.</translation>
    </message>
    <message numerus="yes">
        <source>Companions are not grouped: %n typed names belong to files that would go with a photo or video of the same name (%1). Rename them, or put their names back, first.</source>
        <translation>
            <numerusform>Begleiter werden nicht gruppiert: %n getippter Name gehört zu Dateien, die zu einem Foto oder Video gleichen Namens kämen (%1). Benennen Sie sie zuerst um, oder setzen Sie ihre Namen zurück.</numerusform>
            <numerusform>Begleiter werden nicht gruppiert: %n getippte Namen gehören zu Dateien, die zu einem Foto oder Video gleichen Namens kämen (%1). Benennen Sie sie zuerst um, oder setzen Sie ihre Namen zurück.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowToolbar</name>
    <message>
        <source>Only show files that contain this text
With * or ? the text is a pattern for the whole name: * stands for any characters, ? for one (*.jpg)</source>
        <translation>Nur Dateien zeigen, die diesen Text enthalten
Mit * oder ? ist der Text ein Muster für den ganzen Namen: * steht für beliebige Zeichen, ? für eines (*.jpg)</translation>
    </message>
    <message>
        <source>File Filter</source>
        <translation>Dateifilter</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Show / Hide folder tree</source>
        <translation>Ordnerbaum zeigen / verbergen</translation>
    </message>
    <message>
        <source>Hidden    </source>
        <translation>Versteckte</translation>
    </message>
    <message>
        <source>Show / Hide hidden system files</source>
        <translation>Versteckte Dateien zeigen / verbergen</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Auto Replace Mode  [ On / Off ]</source>
        <translation>Automatisch ersetzen  [ Ein / Aus ]</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Find / Replace text</source>
        <translation>Text suchen / ersetzen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Set words that are automatically replaced</source>
        <translation>Wörter festlegen, die automatisch ersetzt werden</translation>
    </message>
    <message>
        <source>Rename !</source>
        <translation>Umbenennen !</translation>
    </message>
    <message>
        <source>Rename every entry whose line asks for another name; Undo renames them back</source>
        <translation>Jeden Eintrag umbenennen, dessen Zeile einen anderen Namen verlangt; „Rückgängig“ benennt sie zurück</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>History…</source>
        <translation>Verlauf …</translation>
    </message>
    <message>
        <source>Every rename pass, with Undo for each, and passes that stopped before their end</source>
        <translation>Jeder Umbenennungslauf, jeder rückgängig zu machen, und Läufe, die vor ihrem Ende abbrachen</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Sort the list, and so the sheet beside it; folders stay first</source>
        <translation>Sortiert die Liste und damit das Blatt daneben; Ordner bleiben vorn</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Änderungsdatum</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Taken</source>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Companions</source>
        <translation>Begleiter</translation>
    </message>
    <message>
        <source>Show / Hide companions: a RAW file, sidecars (.xmp) and subtitles go with the photo or video of the same name, as one line renamed together</source>
        <translation>Begleiter zeigen / verbergen: RAW-Datei, Sidecar-Dateien (.xmp) und Untertitel gehören zum Foto oder Video gleichen Namens, als eine Zeile gemeinsam umbenannt</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Rename the files of a folder by editing their names as text.</source>
        <translation>Benennt die Dateien eines Ordners um, indem Sie ihre Namen als Text bearbeiten.</translation>
    </message>
    <message>
        <source>folder</source>
        <extracomment>The argument as --help lists it; &quot;[folder]&quot; is how the usage line shows it</extracomment>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>The folder to open (the desktop when left out).</source>
        <translation>Der zu öffnende Ordner (ohne Angabe der Schreibtisch).</translation>
    </message>
    <message>
        <source>[folder]</source>
        <translation>[Ordner]</translation>
    </message>
</context>
</TS>
