<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>DongleConnectPage</name>
    <message>
        <source>The system refuses to open the dongle. Unplug it and plug it in again.</source>
        <translation>Das System verweigert das Öffnen des Dongles. Ziehen Sie den Dongle ab und stecken Sie ihn wieder ein.</translation>
    </message>
    <message>
        <source>Another program holds the dongle. Close that program; the tool connects as soon as the dongle is free.</source>
        <translation>Ein anderes Programm verwendet den Dongle. Schließen Sie dieses Programm; das Tool verbindet sich, sobald der Dongle frei ist.</translation>
    </message>
    <message>
        <source>The dongle is in use</source>
        <translation>Der Dongle ist in Gebrauch</translation>
    </message>
    <message>
        <source>This user may not open the dongle. Install the tool&apos;s package, whose rule gives the logged-in user access to it, or add the user to the dialout group and log in again.</source>
        <translation>Dieser Benutzer darf den Dongle nicht öffnen. Installieren Sie das Paket des Tools, dessen Regel dem angemeldeten Benutzer Zugriff gibt, oder fügen Sie den Benutzer der Gruppe dialout hinzu und melden Sie sich neu an.</translation>
    </message>
    <message>
        <source>The dongle cannot be opened</source>
        <translation>Der Dongle kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No dongle connected.</source>
        <translation>Kein Dongle verbunden.</translation>
    </message>
    <message>
        <source>Connect the dongle to continue.</source>
        <translation>Verbinden Sie den Dongle, um fortzufahren.</translation>
    </message>
</context>
<context>
    <name>ConnectedDevicesPage</name>
    <message>
        <source>Apply file to units…</source>
        <translation>Datei auf Geräte anwenden…</translation>
    </message>
    <message>
        <source>START</source>
        <translation>STARTEN</translation>
    </message>
    <message>
        <source>Synchronize now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>The catalog of units is still empty: synchronize it first, so that the units found in range can be recognised. Then press + to search for them.</source>
        <translation>Der Gerätekatalog ist noch leer: Synchronisieren Sie ihn zuerst, damit die gefundenen Geräte erkannt werden. Drücken Sie dann +, um sie zu suchen.</translation>
    </message>
    <message>
        <source>Connected products</source>
        <translation>Verbundene Produkte</translation>
    </message>
    <message>
        <source>Create a combined dashboard with multiple devices</source>
        <translation>Erstellen Sie ein kombiniertes Dashboard mit mehreren Geräten</translation>
    </message>
    <message>
        <source>Reset connected devices</source>
        <translation>Verbundene Geräte zurücksetzen</translation>
    </message>
    <message>
        <source>Add dashboard</source>
        <translation>Dashboard hinzufügen</translation>
    </message>
    <message>
        <source>Which devices do you want to add?</source>
        <translation>Welche Geräte möchten Sie hinzufügen?</translation>
    </message>
    <message>
        <source>Select the devices you want to add to the dashboard.</source>
        <translation>Wählen Sie die Geräte aus, die Sie dem Dashboard hinzufügen möchten.</translation>
    </message>
    <message>
        <source>Select devices</source>
        <translation>Geräte auswählen</translation>
    </message>
    <message>
        <source>Please select at least 2 items</source>
        <translation>Bitte wählen Sie mindestens 2 Elemente aus</translation>
    </message>
    <message>
        <source>Device not available</source>
        <translation>Gerät nicht verfügbar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The device database could not be opened: %1</source>
        <translation>Die Gerätedatenbank konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The stored devices could not be read: %1</source>
        <translation>Die gespeicherten Geräte konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Add devices</source>
        <translation>Geräte hinzufügen</translation>
    </message>
    <message>
        <source>No devices yet. Press + to search for units in range.</source>
        <translation>Noch keine Geräte. Drücken Sie +, um nach Geräten in Reichweite zu suchen.</translation>
    </message>
    <message>
        <source>Remove all connected units?</source>
        <translation>Alle verbundenen Geräte entfernen?</translation>
    </message>
    <message>
        <source>All %1 units are removed from this list. The units themselves keep their settings; you can add them again.</source>
        <translation>Alle %1 Geräte werden aus dieser Liste entfernt. Die Geräte selbst behalten ihre Einstellungen; Sie können sie wieder hinzufügen.</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>%1 removed from the list.</source>
        <translation>%1 aus der Liste entfernt.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>DataSynchronizeProgressPage</name>
    <message>
        <source>The server gives the catalog to signed-in users only. Sign in, and the synchronization starts again.</source>
        <translation>Der Server gibt den Katalog nur angemeldeten Benutzern. Melden Sie sich an, dann beginnt die Synchronisierung erneut.</translation>
    </message>
    <message>
        <source>Sign-in required</source>
        <translation>Anmeldung erforderlich</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Fortschritt:</translation>
    </message>
    <message>
        <source>Status: Synchronizing</source>
        <translation>Status: Synchronisieren</translation>
    </message>
    <message>
        <source>The device data is being downloaded from the server. Please wait.</source>
        <translation>Die Gerätedaten werden vom Server heruntergeladen. Bitte warten.</translation>
    </message>
    <message>
        <source>Something went wrong.</source>
        <translation>Etwas ist schief gelaufen.</translation>
    </message>
    <message>
        <source>A problem occurred during the synchronization. Please try again later.</source>
        <translation>Bei der Synchronisierung ist ein Problem aufgetreten. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Keine Internetverbindung</translation>
    </message>
    <message>
        <source>A working internet connection is required. Please make sure you are connected to the internet.</source>
        <translation>Eine funktionierende Internetverbindung ist erforderlich. Bitte stellen Sie sicher, dass Sie mit dem Internet verbunden sind.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The tool is damaged</source>
        <translation>Das Tool ist beschädigt</translation>
    </message>
    <message>
        <source>Its network library cannot be loaded. Please install the tool again.</source>
        <translation>Die Netzwerkbibliothek kann nicht geladen werden. Bitte installieren Sie das Tool erneut.</translation>
    </message>
</context>
<context>
    <name>DataSynchronizeFinishedPage</name>
    <message>
        <source>Synchronization finished</source>
        <translation>Synchronisierung abgeschlossen</translation>
    </message>
    <message>
        <source>START</source>
        <translation>STARTEN</translation>
    </message>
</context>
<context>
    <name>Spinner</name>
    <message>
        <source>Busy</source>
        <translation>Beschäftigt</translation>
    </message>
</context>
<context>
    <name>AppHeaderBar</name>
    <message>
        <source>You have never synchronised: the catalog of units is still empty. To keep the data up to date, you have to synchronize every 3 months.</source>
        <translation>Sie haben noch nie synchronisiert: Der Gerätekatalog ist noch leer. Damit die Daten aktuell bleiben, müssen Sie alle 3 Monate synchronisieren.</translation>
    </message>
    <message>
        <source>Last sync: never</source>
        <translation>Letzte Synchronisierung: nie</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Last sync: </source>
        <translation>Letzte Synchronisierung: </translation>
    </message>
    <message>
        <source>Synchronisation required</source>
        <translation>Synchronisierung erforderlich</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchroniseren</translation>
    </message>
    <message>
        <source>Your last synchronisation was on %1, to keep the data up to date, you have to synchronize every 3 months.</source>
        <translation>Die letzte Synchronisierung war am %1, um die Daten auf dem aktuellen Stand zu halten, müssen Sie alle 3 Monate synchronisieren.</translation>
    </message>
    <message>
        <source>START SYNCHRONISATION</source>
        <translation>START-SYNCHRONISIERUNG</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Synchronisierung</translation>
    </message>
</context>
<context>
    <name>AppNavigationBar</name>
    <message>
        <source>New app version available</source>
        <translation>Neue App-Version verfügbar</translation>
    </message>
    <message>
        <source>A new version is available for download, use the button below to download the new version</source>
        <translation>Eine neue Version steht zum Download bereit. Klicken Sie auf die Schaltfläche unten, um die neue Version herunterzuladen.</translation>
    </message>
    <message>
        <source>Open webpage</source>
        <translation>Webseite öffnen</translation>
    </message>
    <message>
        <source>Radio monitor (Ctrl+M)</source>
        <translation>Funkmonitor (Strg+M)</translation>
    </message>
    <message>
        <source>Radio monitor</source>
        <translation>Funkmonitor</translation>
    </message>
</context>
<context>
    <name>MultiSelectDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please select at least 2 items</source>
        <translation>Bitte wählen Sie mindestens 2 Elemente aus</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DeviceActionsButton</name>
    <message>
        <source>Show actions</source>
        <translation>Aktionen anzeigen</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
</context>
<context>
    <name>SelectedDeviceOverlay</name>
    <message>
        <source>Selected</source>
        <translation>Ausgewählt</translation>
    </message>
</context>
<context>
    <name>DiscoveredDevicesPage</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Discovered devices</source>
        <translation>Entdeckte Geräte</translation>
    </message>
    <message>
        <source>Reset connected devices</source>
        <translation>Verbundene Geräte zurücksetzen</translation>
    </message>
    <message>
        <source>Add devices</source>
        <translation>Geräte hinzufügen</translation>
    </message>
    <message>
        <source>The devices could not be saved: %1</source>
        <translation>Die Geräte konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The stored devices could not be read: %1</source>
        <translation>Die gespeicherten Geräte konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Add selected devices</source>
        <translation>Ausgewählte Geräte hinzufügen</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <source>No units found. Check that the units are powered and press refresh.</source>
        <translation>Keine Geräte gefunden. Prüfen Sie, ob die Geräte eingeschaltet sind, und drücken Sie Aktualisieren.</translation>
    </message>
</context>
<context>
    <name>LoadingDevicesWidget</name>
    <message>
        <source>Loading devices, please wait</source>
        <translation>Geräte laden, bitte warten</translation>
    </message>
    <message>
        <source>Loading device, please wait</source>
        <translation>Gerät laden, bitte warten</translation>
    </message>
</context>
<context>
    <name>DeviceWidget</name>
    <message>
        <source>Not in the catalog</source>
        <translation>Nicht im Katalog</translation>
    </message>
    <message>
        <source>Hardware information of %1</source>
        <translation>Hardware-Informationen von %1</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Identify %1</source>
        <translation>%1 identifizieren</translation>
    </message>
    <message>
        <source>Description of %1</source>
        <translation>Beschreibung von %1</translation>
    </message>
    <message>
        <source>Identify sent to %1</source>
        <translation>Identifizierung an %1 gesendet</translation>
    </message>
    <message>
        <source>Identify could not be sent to %1</source>
        <translation>Identifizierung konnte nicht an %1 gesendet werden</translation>
    </message>
</context>
<context>
    <name>DeviceListPage</name>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>SignInForm</name>
    <message>
        <source>The backend's answer to the sign-in cannot be used. Please try again later or contact support.</source>
        <translation>Die Antwort des Servers auf die Anmeldung ist unbrauchbar. Bitte versuchen Sie es später erneut oder wenden Sie sich an den Support.</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>E-mail address or password is wrong.</source>
        <translation>E-Mail-Adresse oder Passwort ist falsch.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Keine Internetverbindung</translation>
    </message>
    <message>
        <source>Something went wrong.</source>
        <translation>Etwas ist schiefgelaufen.</translation>
    </message>
    <message>
        <source>The tool's network library cannot be loaded. Please install the tool again.</source>
        <translation>Die Netzwerkbibliothek des Tools kann nicht geladen werden. Bitte installieren Sie das Tool erneut.</translation>
    </message>
</context>
<context>
    <name>AccountPanel</name>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Signed in as %1</source>
        <translation>Angemeldet als %1</translation>
    </message>
    <message>
        <source>Company: %1</source>
        <translation>Firma: %1</translation>
    </message>
    <message>
        <source>Access level: %1</source>
        <translation>Zugriffsstufe: %1</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
</context>
<context>
    <name>BasicTileWidget</name>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>HtmlDialog</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TileDraggable</name>
    <message>
        <source>%1, row %2, column %3</source>
        <translation>%1, Zeile %2, Spalte %3</translation>
    </message>
    <message>
        <source>Picked up: the arrow keys move it, Enter puts it down.</source>
        <translation>Aufgenommen: Die Pfeiltasten verschieben die Kachel, Eingabe legt sie ab.</translation>
    </message>
    <message>
        <source>Space picks it up to move it.</source>
        <translation>Leertaste nimmt die Kachel zum Verschieben auf.</translation>
    </message>
</context>
<context>
    <name>DeviceDetail</name>
    <message>
        <source>Service report…</source>
        <translation>Servicebericht…</translation>
    </message>
    <message>
        <source>Sign in to see what your account gives access to.</source>
        <translation>Melden Sie sich an, um zu sehen, worauf Ihr Konto Zugriff gibt.</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Kein Zugriff</translation>
    </message>
    <message>
        <source>Your access level does not show these values: %1.</source>
        <translation>Ihre Zugriffsstufe zeigt diese Werte nicht: %1.</translation>
    </message>
    <message>
        <source>Your access level does not show these settings: %1.</source>
        <translation>Ihre Zugriffsstufe zeigt diese Einstellungen nicht: %1.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 is not in the catalog: synchronize the catalog, or this kind of unit is newer than the catalog (hardware type %2, list version %3).</source>
        <translation>%1 ist nicht im Katalog: Synchronisieren Sie den Katalog, oder diese Geräteart ist neuer als der Katalog (Hardwaretyp %2, Listenversion %3).</translation>
    </message>
    <message>
        <source>Revert Tile Layout</source>
        <translation>Fliesen-Layout umkehren </translation>
    </message>
    <message>
        <source>Change column count</source>
        <translation>Spaltenanzahl ändern</translation>
    </message>
    <message>
        <source>Combined dashboard</source>
        <translation>Kombiniertes Dashboard</translation>
    </message>
    <message>
        <source>Choose a device</source>
        <translation>Ein Gerät auswählen</translation>
    </message>
    <message>
        <source>Something went wrong.</source>
        <translation>Etwas ist schief gelaufen.</translation>
    </message>
    <message>
        <source>You do not have the correct permissions to view to following settings: </source>
        <translation>Sie haben nicht die Berechtigung, um folgende Einstellungen anzuzeigen: </translation>
    </message>
    <message>
        <source>, view the following data: </source>
        <translation>, sehen Sie die folgenden Daten an: </translation>
    </message>
    <message>
        <source>Open actual data list</source>
        <translation>Aktuelle Datenliste öffnen</translation>
    </message>
    <message>
        <source>Open settings list</source>
        <translation>Liste der Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Start support request</source>
        <translation>Support-Anfrage starten</translation>
    </message>
    <message>
        <source>Support request active</source>
        <translation>Support-Anfrage aktiv</translation>
    </message>
    <message>
        <source>A support request is still active. Do you want to close it?</source>
        <translation>Eine Support-Anfrage ist noch aktiv. Möchten Sie sie schließen?</translation>
    </message>
    <message>
        <source>The support request could not be started. Check that you are signed in and connected to the internet, then try again.</source>
        <translation>Die Support-Anfrage konnte nicht gestartet werden. Prüfen Sie, ob Sie angemeldet und mit dem Internet verbunden sind, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Add tile</source>
        <translation>Kachel hinzufügen</translation>
    </message>
    <message>
        <source>Revert the tile layout?</source>
        <translation>Kachelanordnung zurücksetzen?</translation>
    </message>
    <message>
        <source>The tiles of %1 go back to the standard layout. Tiles you added, closed or moved are not kept.</source>
        <translation>Die Kacheln von %1 kehren zur Standardanordnung zurück. Hinzugefügte, geschlossene oder verschobene Kacheln bleiben nicht erhalten.</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>this combined dashboard</source>
        <translation>dieses kombinierten Dashboards</translation>
    </message>
    <message>
        <source>Tile closed.</source>
        <translation>Kachel geschlossen.</translation>
    </message>
    <message>
        <source>Tile &quot;%1&quot; closed.</source>
        <translation>Kachel „%1“ geschlossen.</translation>
    </message>
</context>
<context>
    <name>WidgetChooserBox</name>
    <message>
        <source>Select tiles you wish to add</source>
        <translation>Wählen Sie Fliesen, die Sie hinzufügen möchten</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Kacheln</translation>
    </message>
</context>
<context>
    <name>OverviewPage</name>
    <message>
        <source>This unit&apos;s list version is not in the catalog: synchronize, or the unit is newer than the catalog.</source>
        <translation>Die Listenversion dieses Geräts ist nicht im Katalog: synchronisieren Sie, oder das Gerät ist neuer als der Katalog.</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
</context>
<context>
    <name>DeviceActualDataOverview</name>
    <message>
        <source>None of this unit&apos;s values are open to your access level.</source>
        <translation>Kein Wert dieses Geräts ist für Ihre Zugriffsstufe freigegeben.</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Don't refresh</source>
        <translation>Nicht aktualisieren</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>Refresh interval</source>
        <translation>Aktualisierungsintervall</translation>
    </message>
    <message>
        <source>Actual data</source>
        <translation>Aktuelle Daten</translation>
    </message>
    <message>
        <source>Show %1 in the chart</source>
        <translation>%1 im Diagramm zeigen</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufzeichnen</translation>
    </message>
    <message>
        <source>Record the values to a file</source>
        <translation>Die Werte in eine Datei aufzeichnen</translation>
    </message>
    <message>
        <source>Record values</source>
        <translation>Werte aufzeichnen</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The recording could not be started: %1</source>
        <translation>Die Aufzeichnung konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The recording stopped: %1</source>
        <translation>Die Aufzeichnung wurde beendet: %1</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Aufzeichnung nach %1</translation>
    </message>
    <message>
        <source>Recorded %1 refreshes to %2</source>
        <translation>%1 Aktualisierungen aufgezeichnet in %2</translation>
    </message>
    <message>
        <source>Chart of the ticked values</source>
        <translation>Diagramm der angehakten Werte</translation>
    </message>
    <message>
        <source>The chart cannot be shown: %1</source>
        <translation>Das Diagramm kann nicht angezeigt werden: %1</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsOverview</name>
    <message>
        <source>Service report…</source>
        <translation>Servicebericht…</translation>
    </message>
    <message>
        <source>None of this unit&apos;s settings are open to your access level.</source>
        <translation>Keine Einstellung dieses Geräts ist für Ihre Zugriffsstufe freigegeben.</translation>
    </message>
    <message>
        <source>%1, waiting for the unit</source>
        <translation>%1, Warten auf das Gerät</translation>
    </message>
    <message>
        <source>Waiting for the unit</source>
        <translation>Warten auf das Gerät</translation>
    </message>
    <message>
        <source>%1 refused, %2 without an answer</source>
        <translation>%1 abgelehnt, %2 ohne Antwort</translation>
    </message>
    <message>
        <source>Copy Settings</source>
        <translation>Einstellungen kopieren</translation>
    </message>
    <message>
        <source>Paste Settings</source>
        <translation>Einstellungen einfügen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Not read yet</source>
        <translation>Noch nicht gelesen</translation>
    </message>
    <message>
        <source>Select all settings</source>
        <translation>Alle Einstellungen auswählen</translation>
    </message>
    <message>
        <source>Copied %1 settings</source>
        <translation>Kopierte Einstellungen %1</translation>
    </message>
    <message>
        <source>Paste settings</source>
        <translation>Einstellungen einfügen</translation>
    </message>
    <message>
        <source>Are you sure you want to paste %1 setting from %2?</source>
        <translation>Bist du sicher, dass du %1 Einstellungen von %2 einfügen willst?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Pasted %1 settings</source>
        <translation>Eingefügte Einstellungen %1</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Save to file…</source>
        <translation>In Datei speichern…</translation>
    </message>
    <message>
        <source>Compare with file…</source>
        <translation>Mit Datei vergleichen…</translation>
    </message>
    <message>
        <source>%1 settings saved to %2</source>
        <translation>%1 Einstellungen gespeichert in %2</translation>
    </message>
    <message>
        <source>Not every setting is in yet</source>
        <translation>Noch nicht alle Einstellungen sind da</translation>
    </message>
    <message>
        <source>The unit has reported %1 of %2 settings; %3 are still missing, and %4. Cancel to wait until all are in.</source>
        <translation>Das Gerät hat %1 von %2 Einstellungen gemeldet; %3 fehlen noch, und %4. Wählen Sie Abbrechen, um zu warten, bis alle da sind.</translation>
    </message>
    <message>
        <source>a file saved now lacks them</source>
        <translation>eine jetzt gespeicherte Datei enthält sie nicht</translation>
    </message>
    <message>
        <source>the comparison shows them as not read</source>
        <translation>der Vergleich zeigt sie als nicht gelesen</translation>
    </message>
    <message>
        <source>Compare anyway</source>
        <translation>Trotzdem vergleichen</translation>
    </message>
    <message>
        <source>Save %1 settings</source>
        <translation>%1 Einstellungen speichern</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Compare with file</source>
        <translation>Mit Datei vergleichen</translation>
    </message>
    <message>
        <source>The file is too large to be a settings file.</source>
        <translation>Die Datei ist zu groß für eine Einstellungsdatei.</translation>
    </message>
    <message>
        <source>%1 cannot be compared: %2</source>
        <translation>%1 kann nicht verglichen werden: %2</translation>
    </message>
    <message>
        <source>Another kind of unit</source>
        <translation>Eine andere Geräteart</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Einstellungsdatei</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>not changed to %1: %2</source>
        <translation>nicht auf %1 geändert: %2</translation>
    </message>
</context>
<context>
    <name>SettingField</name>
    <message>
        <source>Please enter a number of at most %1</source>
        <translation>Bitte geben Sie eine Zahl von höchstens %1 ein</translation>
    </message>
    <message>
        <source>Please enter a number of at least %1</source>
        <translation>Bitte geben Sie eine Zahl von mindestens %1 ein</translation>
    </message>
    <message>
        <source>Please enter a valid number</source>
        <translation>Bitte geben Sie eine gültige Nummer ein</translation>
    </message>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Bitte geben Sie eine Nummer zwischen %1 und %2 ein</translation>
    </message>
    <message>
        <source>Please enter a number that is a multiple of %1</source>
        <translation>Bitte geben Sie eine Nummer ein, die ein Vielfaches von %1 ist</translation>
    </message>
</context>
<context>
    <name>SettingEditor</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SettingFieldDelegate</name>
    <message>
        <source>%1, from %2 to %3</source>
        <translation>%1, von %2 bis %3</translation>
    </message>
</context>
<context>
    <name>UnitControlTile</name>
    <message>
        <source>Ventilation</source>
        <translation>Lüftung</translation>
    </message>
    <message>
        <source>Base ventilation</source>
        <translation>Grundlüftung</translation>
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
        <source>Not changed: %1</source>
        <translation>Nicht geändert: %1</translation>
    </message>
    <message>
        <source>Waiting for the unit</source>
        <translation>Warten auf das Gerät</translation>
    </message>
</context>
<context>
    <name>DWTWWidget</name>
    <message>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Air quality</source>
        <translation>Luftqualität</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Boost</source>
        <translation>Boost</translation>
    </message>
    <message>
        <source>Max Boost</source>
        <translation>Max boost</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
</context>
<context>
    <name>VmbWidget</name>
    <message>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Speed 1</source>
        <translation>Geschwindigkeit 1</translation>
    </message>
    <message>
        <source>Speed 2</source>
        <translation>Geschwindigkeit 2</translation>
    </message>
    <message>
        <source>Speed 3</source>
        <translation>Geschwindigkeit 3</translation>
    </message>
    <message>
        <source>Speed 4</source>
        <translation>Geschwindigkeit 4</translation>
    </message>
    <message>
        <source>Speed 5</source>
        <translation>Geschwindigkeit 5</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Comfort</source>
        <translation>Komfort</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Erwärmen</translation>
    </message>
    <message>
        <source>Max speed</source>
        <translation>Höchstgeschwindigkeit</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Kein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>VmdWidget</name>
    <message>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Speed 1</source>
        <translation>Geschwindigkeit 1</translation>
    </message>
    <message>
        <source>Speed 2</source>
        <translation>Geschwindigkeit 2</translation>
    </message>
    <message>
        <source>Speed 3</source>
        <translation>Geschwindigkeit 3</translation>
    </message>
    <message>
        <source>Speed 4</source>
        <translation>Geschwindigkeit 4</translation>
    </message>
    <message>
        <source>Speed 5</source>
        <translation>Geschwindigkeit 5</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Wartung</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>SupportRequestStatusWidget</name>
    <message>
        <source>The support request has ended.</source>
        <translation>Die Supportanfrage ist beendet.</translation>
    </message>
    <message>
        <source>Stop support request</source>
        <translation>Support-Anfrage beenden</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the support request?</source>
        <translation>Sind Sie sicher, dass Sie die Support-Anfrage beenden wollen?</translation>
    </message>
    <message>
        <source>Waiting for a support engineer</source>
        <translation>Warten auf einen Support-Mitarbeiter</translation>
    </message>
    <message>
        <source>A support engineer is watching</source>
        <translation>Ein Support-Mitarbeiter sieht zu</translation>
    </message>
    <message>
        <source>Closing the support request</source>
        <translation>Die Support-Anfrage wird beendet</translation>
    </message>
    <message>
        <source>The values are not reaching the support engineer</source>
        <translation>Die Werte erreichen den Support-Mitarbeiter nicht</translation>
    </message>
    <message>
        <source>Paused: the values are sent again when you return to the unit's dashboard</source>
        <translation>Pausiert: Die Werte werden wieder gesendet, sobald Sie zum Dashboard des Geräts zurückkehren</translation>
    </message>
</context>
<context>
    <name>DeviceDialogs</name>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Signal strength</source>
        <translation>Signalstärke</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Hardware information</source>
        <translation>Hardware-Informationen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>PacketDescription</name>
    <message>
        <source>availability check</source>
        <translation>Erreichbarkeitsprüfung</translation>
    </message>
    <message>
        <source>discovery</source>
        <translation>Suche nach Geräten</translation>
    </message>
    <message>
        <source>write index %1: %2</source>
        <translation>Index %1 schreiben: %2</translation>
    </message>
    <message>
        <source>write tag %1</source>
        <translation>Tag %1 schreiben</translation>
    </message>
    <message>
        <source>read tag %1</source>
        <translation>Tag %1 lesen</translation>
    </message>
    <message>
        <source>read tag %1 (index %2)</source>
        <translation>Tag %1 lesen (Index %2)</translation>
    </message>
    <message>
        <source>identify</source>
        <translation>Identifizieren</translation>
    </message>
    <message>
        <source>identification</source>
        <translation>Identifikation</translation>
    </message>
    <message>
        <source>actual data types</source>
        <translation>Arten der aktuellen Daten</translation>
    </message>
    <message>
        <source>actual data values</source>
        <translation>aktuelle Datenwerte</translation>
    </message>
    <message>
        <source>setting list</source>
        <translation>Einstellungsliste</translation>
    </message>
    <message>
        <source>setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>index %1: %2 of %3 to %4, step %5</source>
        <translation>Index %1: %2 von %3 bis %4, Schritt %5</translation>
    </message>
    <message>
        <source>read index %1</source>
        <translation>Index %1 lesen</translation>
    </message>
    <message>
        <source>index %1 of %2: %3 of %4 to %5, step %6</source>
        <translation>Index %1 von %2: %3 von %4 bis %5, Schritt %6</translation>
    </message>
    <message>
        <source>hardware type %1, list version %2</source>
        <translation>Hardwaretyp %1, Listenversion %2</translation>
    </message>
</context>
<context>
    <name>RadioMonitorModel</name>
    <message>
        <source>sent</source>
        <translation>gesendet</translation>
    </message>
    <message>
        <source>received (repeat)</source>
        <translation>empfangen (Wiederholung)</translation>
    </message>
    <message>
        <source>received</source>
        <translation>empfangen</translation>
    </message>
    <message>
        <source>damaged: %1</source>
        <translation>beschädigt: %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>RSSI</source>
        <translation>RSSI</translation>
    </message>
    <message>
        <source>Verb</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>Adressen</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Payload</source>
        <translation>Nutzdaten</translation>
    </message>
    <message>
        <source>Decoded</source>
        <translation>Dekodiert</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
</context>
<context>
    <name>RadioMonitorPage</name>
    <message>
        <source>Radio monitor</source>
        <translation>Funkmonitor</translation>
    </message>
    <message>
        <source>Address filter</source>
        <translation>Adressfilter</translation>
    </message>
    <message>
        <source>Address, as 32:155617 or 825FE1</source>
        <translation>Adresse, wie 32:155617 oder 825FE1</translation>
    </message>
    <message>
        <source>Class filter</source>
        <translation>Klassenfilter</translation>
    </message>
    <message>
        <source>Class, as 2411</source>
        <translation>Klasse, wie 2411</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Speichern…</translation>
    </message>
    <message>
        <source>Radio packets</source>
        <translation>Funkpakete</translation>
    </message>
    <message>
        <source>Save packets</source>
        <translation>Pakete speichern</translation>
    </message>
    <message>
        <source>Packet captures (*.log *.txt);;All files (*)</source>
        <translation>Paketmitschnitte (*.log *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The packets could not be saved: %1</source>
        <translation>Die Pakete konnten nicht gespeichert werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>Saved %n packets to %1.</source>
        <translation>
            <numerusform>%n Paket in %1 gespeichert.</numerusform>
            <numerusform>%n Pakete in %1 gespeichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>received (repeat)</source>
        <translation>empfangen (Wiederholung)</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>This is not a file but a folder, a device or a pipe.</source>
        <translation>Das ist keine Datei, sondern ein Ordner, ein Gerät oder eine Pipe.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>The file is too large to be a settings file.</source>
        <translation>Die Datei ist zu groß für eine Einstellungsdatei.</translation>
    </message>
    <message>
        <source>This is not a settings file: %1</source>
        <translation>Dies ist keine Einstellungsdatei: %1</translation>
    </message>
    <message>
        <source>no JSON object</source>
        <translation>kein JSON-Objekt</translation>
    </message>
    <message>
        <source>This is not a settings file: it has no format version.</source>
        <translation>Dies ist keine Einstellungsdatei: Sie hat keine Formatversion.</translation>
    </message>
    <message>
        <source>This settings file has format version %1, which this version of the tool cannot read.</source>
        <translation>Diese Einstellungsdatei hat die Formatversion %1, die diese Version des Tools nicht lesen kann.</translation>
    </message>
    <message>
        <source>The settings file is incomplete: &quot;%1&quot; is missing or not valid.</source>
        <translation>Die Einstellungsdatei ist unvollständig: „%1“ fehlt oder ist ungültig.</translation>
    </message>
</context>
<context>
    <name>SettingsCompareModel</name>
    <message>
        <source>Not available</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Not in the file</source>
        <translation>Nicht in der Datei</translation>
    </message>
    <message>
        <source>Not read yet</source>
        <translation>Noch nicht gelesen</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Weicht ab</translation>
    </message>
    <message>
        <source>Same</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>SettingsComparePage</name>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Apply the ticked settings</source>
        <translation>Die angehakten Einstellungen anwenden</translation>
    </message>
    <message>
        <source>Comparison with the file</source>
        <translation>Vergleich mit der Datei</translation>
    </message>
    <message>
        <source>Settings that differ: %1</source>
        <translation>Abweichende Einstellungen: %1</translation>
    </message>
    <message>
        <source>compared by index only</source>
        <translation>nur nach Index verglichen</translation>
    </message>
    <message>
        <source>Written: %1, refused: %2, without an answer: %3</source>
        <translation>Geschrieben: %1, abgelehnt: %2, ohne Antwort: %3</translation>
    </message>
    <message>
        <source>Differences: %1 (by index)</source>
        <translation>Abweichungen: %1 (nach Index)</translation>
    </message>
    <message>
        <source>Differences: %1</source>
        <translation>Abweichungen: %1</translation>
    </message>
</context>
<context>
    <name>SettingsComparison</name>
    <message>
        <source>hardware type %1, list version %2</source>
        <translation>Hardwaretyp %1, Listenversion %2</translation>
    </message>
    <message>
        <source>This file was saved from another kind of unit (%1); this unit is %2. Its settings will be compared by index only, and an index may mean something else on this unit.</source>
        <translation>Diese Datei wurde von einer anderen Geräteart gespeichert (%1); dieses Gerät ist %2. Die Einstellungen werden nur nach Index verglichen, und ein Index kann auf diesem Gerät etwas anderes bedeuten.</translation>
    </message>
    <message>
        <source>article %1</source>
        <translation>Artikel %1</translation>
    </message>
    <message>
        <source>This file was saved from a %1; which device this unit is cannot be told from the catalog, so the file may not fit it.</source>
        <translation>Diese Datei wurde von einem %1 gespeichert; welches Gerät dies ist, lässt sich aus dem Katalog nicht erkennen, die Datei passt daher womöglich nicht.</translation>
    </message>
    <message>
        <source>This file was saved from a %1; which device this unit is has not been determined yet (it may be %2). Open the unit once, so that the tool can tell, and try again.</source>
        <translation>Diese Datei wurde von einem %1 gespeichert; welches Gerät dies ist, wurde noch nicht bestimmt (es kann %2 sein). Öffnen Sie das Gerät einmal, damit das Tool es erkennen kann, und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>ActualDataRecorder</name>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the file was removed or moved</source>
        <translation>die Datei wurde gelöscht oder verschoben</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
</context>
<context>
    <name>TervaneApp</name>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>The setting was not changed: %1</source>
        <translation>Die Einstellung wurde nicht geändert: %1</translation>
    </message>
    <message>
        <source>The support request has ended: %1</source>
        <translation>Die Supportanfrage wurde beendet: %1</translation>
    </message>
    <message>
        <source>%1 was not changed to %2: %3.</source>
        <translation>%1 wurde nicht auf %2 geändert: %3.</translation>
    </message>
    <message>
        <source>%1 was not changed to %2: %3. The unit holds %4.</source>
        <translation>%1 wurde nicht auf %2 geändert: %3. Das Gerät steht auf %4.</translation>
    </message>
    <message>
        <source>Applying %1 was interrupted: the dongle was lost. What became of each unit is shown when it is back.</source>
        <translation>Das Anwenden von %1 wurde unterbrochen: Der Dongle ging verloren. Was aus jedem Gerät wurde, wird angezeigt, sobald er wieder da ist.</translation>
    </message>
</context>
<context>
    <name>SettingWrites</name>
    <message>
        <source>Replaced by a later value</source>
        <translation>Durch einen späteren Wert ersetzt</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Geschrieben</translation>
    </message>
    <message>
        <source>Refused (range)</source>
        <translation>Abgelehnt (Bereich)</translation>
    </message>
    <message>
        <source>Refused (step)</source>
        <translation>Abgelehnt (Schritt)</translation>
    </message>
    <message>
        <source>Refused (access)</source>
        <translation>Abgelehnt (Zugriff)</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>Refused by the unit</source>
        <translation>Vom Gerät abgelehnt</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Setting %1</source>
        <translation>Einstellung %1</translation>
    </message>
</context>
<context>
    <name>BasicSettingWidget</name>
    <message>
        <source>Waiting for the unit</source>
        <translation>Warten auf das Gerät</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Not changed to %1: %2</source>
        <translation>Nicht auf %1 geändert: %2</translation>
    </message>
</context>
<context>
    <name>ColumnButton</name>
    <message>
        <source>1 column</source>
        <translation>1 Spalte</translation>
    </message>
    <message>
        <source>%1 columns</source>
        <translation>%1 Spalten</translation>
    </message>
    <message>
        <source>Change column count</source>
        <translation>Spaltenanzahl ändern</translation>
    </message>
</context>
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, waiting for the unit</source>
        <translation>%1, Warten auf das Gerät</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>HouseWidget</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>AppOptions</name>
    <message>
        <source>--demo brings its own dongle, backend and data folder; leave out --%1</source>
        <translation>--demo bringt eigenen Dongle, eigenes Backend und eigenen Datenordner mit; lassen Sie --%1 weg</translation>
    </message>
    <message>
        <source>Start against the simulator (package tervane-sim): its dongle, units and demo backend, in a temporary data folder. For training.</source>
        <translation>Startet gegen den Simulator (Paket tervane-sim): seinen Dongle, seine Geräte und sein Demo-Backend, in einem temporären Datenordner. Für Schulungen.</translation>
    </message>
</context>
<context>
    <name>ServiceReports</name>
    <message>
        <source>Made with Tervane Servicetool %1</source>
        <translation>Erstellt mit Tervane Servicetool %1</translation>
    </message>
    <message>
        <source>No remarks.</source>
        <translation>Keine Bemerkungen.</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>not signed in</source>
        <translation>nicht angemeldet</translation>
    </message>
    <message>
        <source>Engineer</source>
        <translation>Techniker</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Service report</source>
        <translation>Servicebericht</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Messwert</translation>
    </message>
    <message>
        <source>No actual data to show.</source>
        <translation>Keine aktuellen Werte anzuzeigen.</translation>
    </message>
    <message>
        <source>Actual data</source>
        <translation>Aktuelle Werte</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>No settings to show.</source>
        <translation>Keine Einstellungen anzuzeigen.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Unit date</source>
        <translation>Gerätedatum</translation>
    </message>
    <message>
        <source>Article number</source>
        <translation>Artikelnummer</translation>
    </message>
    <message>
        <source>Catalog device</source>
        <translation>Katalog-Gerät</translation>
    </message>
    <message>
        <source>List version</source>
        <translation>Listenversion</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Softwareversion</translation>
    </message>
    <message>
        <source>Hardware type</source>
        <translation>Hardwaretyp</translation>
    </message>
    <message>
        <source>Radio address</source>
        <translation>Funkadresse</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
</context>
<context>
    <name>ServiceReportPanel</name>
    <message>
        <source>Print service report</source>
        <translation>Servicebericht drucken</translation>
    </message>
    <message>
        <source>The service report could not be saved: %1</source>
        <translation>Der Servicebericht konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Service report saved to %1</source>
        <translation>Servicebericht gespeichert unter %1</translation>
    </message>
    <message>
        <source>Save service report</source>
        <translation>Servicebericht speichern</translation>
    </message>
    <message>
        <source>Web pages (*.html)</source>
        <translation>Webseiten (*.html)</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>All %1 values read.</source>
        <translation>Alle %1 Werte gelesen.</translation>
    </message>
    <message>
        <source>Reading the values: %1 of %2. Until then, a value not read yet shows as –.</source>
        <translation>Die Werte werden gelesen: %1 von %2. Bis dahin steht ein noch nicht gelesener Wert als –.</translation>
    </message>
    <message>
        <source>The catalog cannot be read: the report lists only what could be read of it.</source>
        <translation>Der Katalog kann nicht gelesen werden: Der Bericht zeigt nur, was davon gelesen werden konnte.</translation>
    </message>
    <message>
        <source>Service report</source>
        <translation>Servicebericht</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Save as HTML…</source>
        <translation>Als HTML speichern…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Als PDF speichern…</translation>
    </message>
    <message>
        <source>What you did and found</source>
        <translation>Was Sie getan und festgestellt haben</translation>
    </message>
    <message>
        <source>What you did and found, printed at the end of the report</source>
        <translation>Was Sie getan und festgestellt haben, am Ende des Berichts gedruckt</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <source>Reading the catalog…</source>
        <translation>Der Katalog wird gelesen…</translation>
    </message>
    <message>
        <source>%1 of %2 values are in; the %3 still missing show as – in a report made now. Cancel to wait until all are in.</source>
        <translation>%1 von %2 Werten sind da; die %3 fehlenden stehen in einem jetzt erstellten Bericht als –. Abbrechen, um zu warten, bis alle da sind.</translation>
    </message>
    <message>
        <source>The values are not read yet; they show as – in a report made now. Cancel to wait until they are in.</source>
        <translation>Die Werte sind noch nicht gelesen; sie stehen in einem jetzt erstellten Bericht als –. Abbrechen, um zu warten, bis sie da sind.</translation>
    </message>
    <message>
        <source>Not every value is in yet</source>
        <translation>Noch nicht alle Werte sind da</translation>
    </message>
    <message>
        <source>Print anyway</source>
        <translation>Trotzdem drucken</translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation>Trotzdem speichern</translation>
    </message>
</context>
<context>
    <name>MultiUnitApplier</name>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Without an answer</source>
        <translation>Ohne Antwort</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Geschrieben</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>The catalog cannot be read.</source>
        <translation>Der Katalog kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 without an answer</source>
        <translation>%1 ohne Antwort</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 abgelehnt</translation>
    </message>
    <message>
        <source>Not sent: the catalog cannot be read</source>
        <translation>Nicht gesendet: Der Katalog kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Not sent: another kind of unit</source>
        <translation>Nicht gesendet: anderes Gerät</translation>
    </message>
    <message>
        <source>Not sent: no write access</source>
        <translation>Nicht gesendet: keine Schreibrechte</translation>
    </message>
    <message>
        <source>You may not change any setting of the file on this unit.</source>
        <translation>Sie dürfen keine Einstellung der Datei an diesem Gerät ändern.</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>All written</source>
        <translation>Alles geschrieben</translation>
    </message>
    <message>
        <source>%1 not yours to change (access level)</source>
        <translation>%1 nicht von Ihnen änderbar (Zugriffsstufe)</translation>
    </message>
    <message>
        <source>%1 not on this unit</source>
        <translation>%1 nicht auf diesem Gerät</translation>
    </message>
    <message>
        <source>Not sent: which device it is is not known yet</source>
        <translation>Nicht gesendet: noch nicht bekannt, welches Gerät es ist</translation>
    </message>
    <message>
        <source>Interrupted: %1 of %2 written</source>
        <translation>Unterbrochen: %1 von %2 geschrieben</translation>
    </message>
    <message>
        <source>Not reached: the dongle was lost</source>
        <translation>Nicht erreicht: der Dongle ging verloren</translation>
    </message>
    <message>
        <source>The dongle was lost before anything was written to this unit.</source>
        <translation>Der Dongle ging verloren, bevor etwas in dieses Gerät geschrieben wurde.</translation>
    </message>
    <message>
        <source>The dongle was lost while this unit was written.</source>
        <translation>Der Dongle ging verloren, während dieses Gerät beschrieben wurde.</translation>
    </message>
    <message>
        <source>Written: %1.</source>
        <translation>Geschrieben: %1.</translation>
    </message>
    <message>
        <source>Not written or not confirmed: %1.</source>
        <translation>Nicht geschrieben oder nicht bestätigt: %1.</translation>
    </message>
    <message>
        <source>Setting %1</source>
        <translation>Einstellung %1</translation>
    </message>
</context>
<context>
    <name>ApplyFilePanel</name>
    <message>
        <source>Done: %1 of %2 units hold the file&apos;s settings.</source>
        <translation>Fertig: %1 von %2 Geräten haben die Einstellungen der Datei.</translation>
    </message>
    <message>
        <source>Applying to %1 (%2 of %3)…</source>
        <translation>Wird auf %1 angewendet (%2 von %3)…</translation>
    </message>
    <message>
        <source>Tick at least one unit.</source>
        <translation>Haken Sie mindestens ein Gerät an.</translation>
    </message>
    <message>
        <source>%1 cannot be applied: %2</source>
        <translation>%1 kann nicht angewendet werden: %2</translation>
    </message>
    <message>
        <source>Apply file to units</source>
        <translation>Datei auf Geräte anwenden</translation>
    </message>
    <message>
        <source>The outcome could not be saved: %1</source>
        <translation>Das Ergebnis konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Outcome saved to %1</source>
        <translation>Ergebnis gespeichert unter %1</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Save outcome</source>
        <translation>Ergebnis speichern</translation>
    </message>
    <message>
        <source>Save as CSV…</source>
        <translation>Als CSV speichern…</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Outcome per unit</source>
        <translation>Ergebnis je Gerät</translation>
    </message>
    <message>
        <source>Each ticked unit gets the file&apos;s settings that differ, one unit after another.</source>
        <translation>Jedes angehakte Gerät erhält die abweichenden Einstellungen der Datei, ein Gerät nach dem anderen.</translation>
    </message>
    <message>
        <source>Apply its settings to:</source>
        <translation>Die Einstellungen anwenden auf:</translation>
    </message>
    <message>
        <source>%1, saved from %2</source>
        <translation>%1, gespeichert von %2</translation>
    </message>
    <message>
        <source>%1, saved from %2 (%3)</source>
        <translation>%1, gespeichert von %2 (%3)</translation>
    </message>
    <message>
        <source>Applying the file was interrupted</source>
        <translation>Das Anwenden der Datei wurde unterbrochen</translation>
    </message>
    <message>
        <source>The dongle was lost at %1 while %2 was applied. What became of each unit:</source>
        <translation>Der Dongle ging um %1 verloren, während %2 angewendet wurde. Was aus jedem Gerät wurde:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FilePicker</name>
    <message>
        <source>Settings files (*.json);;All files (*)</source>
        <translation>Einstellungsdateien (*.json);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>MessageArea</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>ControlButton</name>
    <message>
        <source>Waiting for the unit</source>
        <translation>Warten auf das Gerät</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ApplyOutcomeTable</name>
    <message>
        <source>Outcome per unit</source>
        <translation>Ergebnis je Gerät</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Done: %1 of %2 units hold the file's settings.</source>
        <translation>Fertig: %1 von %2 Geräten haben die Einstellungen der Datei.</translation>
    </message>
    <message>
        <source>Stopped when the dongle was lost: %1 of %2 units hold the file's settings.</source>
        <translation>Abgebrochen, als der Dongle verloren ging: %1 von %2 Geräten haben die Einstellungen der Datei.</translation>
    </message>
</context>
</TS>
