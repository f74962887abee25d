<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en">
<context>
    <name>DongleConnectPage</name>
    <message>
        <source>The system refuses to open the dongle. Unplug it and plug it in again.</source>
        <translation>Het systeem weigert de dongel te openen. Haal de dongel eruit en steek hem opnieuw in.</translation>
    </message>
    <message>
        <source>Another program holds the dongle. Close that program; the tool connects as soon as the dongle is free.</source>
        <translation>Een ander programma gebruikt de dongel. Sluit dat programma; de tool maakt verbinding zodra de dongel vrij is.</translation>
    </message>
    <message>
        <source>The dongle is in use</source>
        <translation>De dongel is in gebruik</translation>
    </message>
    <message>
        <source>This user may not open the dongle. Install the tool&apos;s package, whose rule gives the logged-in user access to it, or add the user to the dialout group and log in again.</source>
        <translation>Deze gebruiker mag de dongel niet openen. Installeer het pakket van de tool, waarvan de regel de aangemelde gebruiker toegang geeft, of voeg de gebruiker toe aan de groep dialout en meld je opnieuw aan.</translation>
    </message>
    <message>
        <source>The dongle cannot be opened</source>
        <translation>De dongel kan niet worden geopend</translation>
    </message>
    <message>
        <source>No dongle connected.</source>
        <translation>Er is geen dongel aangesloten.</translation>
    </message>
    <message>
        <source>Connect the dongle to continue.</source>
        <translation>Sluit de dongel aan om verder te gaan.</translation>
    </message>
</context>
<context>
    <name>ConnectedDevicesPage</name>
    <message>
        <source>Apply file to units…</source>
        <translation>Bestand op apparaten toepassen…</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Synchronize now</source>
        <translation>Nu synchroniseren</translation>
    </message>
    <message>
        <source>The catalog of units is still empty: synchronize it first, so that the units found in range can be recognised. Then press + to search for them.</source>
        <translation>De catalogus van apparaten is nog leeg: synchroniseer hem eerst, zodat de gevonden apparaten herkend kunnen worden. Druk daarna op + om ze te zoeken.</translation>
    </message>
    <message>
        <source>Connected products</source>
        <translation>Verbonden producten</translation>
    </message>
    <message>
        <source>Create a combined dashboard with multiple devices</source>
        <translation>Maak een gecombineerd dashboard met meerdere devices</translation>
    </message>
    <message>
        <source>Reset connected devices</source>
        <translation>Reset verbonden apparaten</translation>
    </message>
    <message>
        <source>Add dashboard</source>
        <translation>Dashboard toevoegen</translation>
    </message>
    <message>
        <source>Which devices do you want to add?</source>
        <translation>Welke apparaten wil je toevoegen?</translation>
    </message>
    <message>
        <source>Select the devices you want to add to the dashboard.</source>
        <translation>Selecteer hieronder de apparaten die je aan het dashboard wilt toevoegen.</translation>
    </message>
    <message>
        <source>Select devices</source>
        <translation>Selecteer apparaten</translation>
    </message>
    <message>
        <source>Please select at least 2 items</source>
        <translation>Selecteer minimaal 2 items</translation>
    </message>
    <message>
        <source>Device not available</source>
        <translation>Apparaat niet beschikbaar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The device database could not be opened: %1</source>
        <translation>De apparatendatabase kon niet worden geopend: %1</translation>
    </message>
    <message>
        <source>The stored devices could not be read: %1</source>
        <translation>De opgeslagen apparaten konden niet worden gelezen: %1</translation>
    </message>
    <message>
        <source>Add devices</source>
        <translation>Apparaten toevoegen</translation>
    </message>
    <message>
        <source>No devices yet. Press + to search for units in range.</source>
        <translation>Nog geen apparaten. Druk op + om apparaten binnen bereik te zoeken.</translation>
    </message>
    <message>
        <source>Remove all connected units?</source>
        <translation>Alle verbonden apparaten verwijderen?</translation>
    </message>
    <message>
        <source>All %1 units are removed from this list. The units themselves keep their settings; you can add them again.</source>
        <translation>Alle %1 apparaten worden uit deze lijst verwijderd. De apparaten zelf behouden hun instellingen; u kunt ze opnieuw toevoegen.</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alles verwijderen</translation>
    </message>
    <message>
        <source>%1 removed from the list.</source>
        <translation>%1 uit de lijst verwijderd.</translation>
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
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bevestigen</translation>
    </message>
</context>
<context>
    <name>DataSynchronizeProgressPage</name>
    <message>
        <source>The server gives the catalog to signed-in users only. Sign in, and the synchronization starts again.</source>
        <translation>De server geeft de catalogus alleen aan aangemelde gebruikers. Meld je aan, dan begint de synchronisatie opnieuw.</translation>
    </message>
    <message>
        <source>Sign-in required</source>
        <translation>Aanmelden vereist</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Voortgang:</translation>
    </message>
    <message>
        <source>Status: Synchronizing</source>
        <translation>Status: Synchroniseren</translation>
    </message>
    <message>
        <source>The device data is being downloaded from the server. Please wait.</source>
        <translation>De apparaatgegevens worden van de server gedownload. Een ogenblik geduld alstublieft.</translation>
    </message>
    <message>
        <source>Something went wrong.</source>
        <translation>Er is iets fout gegaan.</translation>
    </message>
    <message>
        <source>A problem occurred during the synchronization. Please try again later.</source>
        <translation>Er is een probleem opgetreden tijdens het synchroniseren. Probeer het later opnieuw.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Geen internetverbinding</translation>
    </message>
    <message>
        <source>A working internet connection is required. Please make sure you are connected to the internet.</source>
        <translation>Een werkende internetverbinding is vereist. Zorg ervoor dat je verbonden bent met het internet.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The tool is damaged</source>
        <translation>De tool is beschadigd</translation>
    </message>
    <message>
        <source>Its network library cannot be loaded. Please install the tool again.</source>
        <translation>De netwerkbibliotheek kan niet worden geladen. Installeer de tool opnieuw.</translation>
    </message>
</context>
<context>
    <name>DataSynchronizeFinishedPage</name>
    <message>
        <source>Synchronization finished</source>
        <translation>Synchronisatie voltooid</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
</context>
<context>
    <name>Spinner</name>
    <message>
        <source>Busy</source>
        <translation>Bezig</translation>
    </message>
</context>
<context>
    <name>AppHeaderBar</name>
    <message>
        <source>You have never synchronised: the catalog of units is still empty. To keep the data up to date, you have to synchronize every 3 months.</source>
        <translation>Je hebt nog nooit gesynchroniseerd: de catalogus van apparaten is nog leeg. Om de gegevens actueel te houden, moet je elke 3 maanden synchroniseren.</translation>
    </message>
    <message>
        <source>Last sync: never</source>
        <translation>Laatste synchronisatie: nooit</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Last sync: </source>
        <translation>Laatste synchronisatie: </translation>
    </message>
    <message>
        <source>Synchronisation required</source>
        <translation>Synchronisatie vereist</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchroniseren</translation>
    </message>
    <message>
        <source>Your last synchronisation was on %1, to keep the data up to date, you have to synchronize every 3 months.</source>
        <translation>Je laatste synchronisatie was %1, om de data up to date te houden moet je iedere 3 maanden synchroniseren.</translation>
    </message>
    <message>
        <source>START SYNCHRONISATION</source>
        <translation>START SYNCHRONISATIE</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Synchronisatie</translation>
    </message>
</context>
<context>
    <name>AppNavigationBar</name>
    <message>
        <source>New app version available</source>
        <translation>Nieuwe app versie beschikbaar</translation>
    </message>
    <message>
        <source>A new version is available for download, use the button below to download the new version</source>
        <translation>Een nieuwe versie is beschikbaar om te downloaden. Gebruik de onderstaande knop om de nieuwe versie te downloaden.</translation>
    </message>
    <message>
        <source>Open webpage</source>
        <translation>Open webpagina</translation>
    </message>
    <message>
        <source>Radio monitor (Ctrl+M)</source>
        <translation>Radiomonitor (Ctrl+M)</translation>
    </message>
    <message>
        <source>Radio monitor</source>
        <translation>Radiomonitor</translation>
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
        <translation>Selecteer minimaal 2 items</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>DeviceActionsButton</name>
    <message>
        <source>Show actions</source>
        <translation>Toon acties</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Acties</translation>
    </message>
</context>
<context>
    <name>SelectedDeviceOverlay</name>
    <message>
        <source>Selected</source>
        <translation>Geselecteerd</translation>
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
        <translation>Gevonden apparaten</translation>
    </message>
    <message>
        <source>Reset connected devices</source>
        <translation>Reset verbonden apparaten</translation>
    </message>
    <message>
        <source>Add devices</source>
        <translation>Apparaten toevoegen</translation>
    </message>
    <message>
        <source>The devices could not be saved: %1</source>
        <translation>De apparaten konden niet worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>The stored devices could not be read: %1</source>
        <translation>De opgeslagen apparaten konden niet worden gelezen: %1</translation>
    </message>
    <message>
        <source>Add selected devices</source>
        <translation>Geselecteerde apparaten toevoegen</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Zoeken…</translation>
    </message>
    <message>
        <source>No units found. Check that the units are powered and press refresh.</source>
        <translation>Geen apparaten gevonden. Controleer of de apparaten stroom hebben en druk op vernieuwen.</translation>
    </message>
</context>
<context>
    <name>LoadingDevicesWidget</name>
    <message>
        <source>Loading devices, please wait</source>
        <translation>Apparaten laden, even wachten</translation>
    </message>
    <message>
        <source>Loading device, please wait</source>
        <translation>Apparaat laden, even wachten</translation>
    </message>
</context>
<context>
    <name>DeviceWidget</name>
    <message>
        <source>Not in the catalog</source>
        <translation>Niet in de catalogus</translation>
    </message>
    <message>
        <source>Hardware information of %1</source>
        <translation>Hardware-informatie van %1</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 verwijderen</translation>
    </message>
    <message>
        <source>Identify %1</source>
        <translation>%1 identificeren</translation>
    </message>
    <message>
        <source>Description of %1</source>
        <translation>Beschrijving van %1</translation>
    </message>
    <message>
        <source>Identify sent to %1</source>
        <translation>Identificatie verzonden naar %1</translation>
    </message>
    <message>
        <source>Identify could not be sent to %1</source>
        <translation>Identificatie kon niet naar %1 worden verzonden</translation>
    </message>
</context>
<context>
    <name>DeviceListPage</name>
    <message>
        <source>Refresh</source>
        <translation>Vernieuwen</translation>
    </message>
</context>
<context>
    <name>SignInForm</name>
    <message>
        <source>The backend's answer to the sign-in cannot be used. Please try again later or contact support.</source>
        <translation>Het antwoord van de server op het aanmelden is onbruikbaar. Probeer het later opnieuw of neem contact op met support.</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Aanmelden</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>E-mailadres</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Wachtwoord</translation>
    </message>
    <message>
        <source>E-mail address or password is wrong.</source>
        <translation>E-mailadres of wachtwoord is onjuist.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Geen internetverbinding</translation>
    </message>
    <message>
        <source>Something went wrong.</source>
        <translation>Er ging iets mis.</translation>
    </message>
    <message>
        <source>The tool's network library cannot be loaded. Please install the tool again.</source>
        <translation>De netwerkbibliotheek van de tool kan niet worden geladen. Installeer de tool opnieuw.</translation>
    </message>
</context>
<context>
    <name>AccountPanel</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Signed in as %1</source>
        <translation>Aangemeld als %1</translation>
    </message>
    <message>
        <source>Company: %1</source>
        <translation>Bedrijf: %1</translation>
    </message>
    <message>
        <source>Access level: %1</source>
        <translation>Toegangsniveau: %1</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Afmelden</translation>
    </message>
</context>
<context>
    <name>BasicTileWidget</name>
    <message>
        <source>Edit</source>
        <translation>Bewerken</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>HtmlDialog</name>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>TileDraggable</name>
    <message>
        <source>%1, row %2, column %3</source>
        <translation>%1, rij %2, kolom %3</translation>
    </message>
    <message>
        <source>Picked up: the arrow keys move it, Enter puts it down.</source>
        <translation>Opgepakt: de pijltoetsen verplaatsen de tegel, Enter zet hem neer.</translation>
    </message>
    <message>
        <source>Space picks it up to move it.</source>
        <translation>Spatie pakt de tegel op om hem te verplaatsen.</translation>
    </message>
</context>
<context>
    <name>DeviceDetail</name>
    <message>
        <source>Service report…</source>
        <translation>Servicerapport…</translation>
    </message>
    <message>
        <source>Sign in to see what your account gives access to.</source>
        <translation>Meld je aan om te zien waartoe je account toegang geeft.</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Geen toegang</translation>
    </message>
    <message>
        <source>Your access level does not show these values: %1.</source>
        <translation>Je toegangsniveau toont deze waarden niet: %1.</translation>
    </message>
    <message>
        <source>Your access level does not show these settings: %1.</source>
        <translation>Je toegangsniveau toont deze instellingen niet: %1.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 is not in the catalog: synchronize the catalog, or this kind of unit is newer than the catalog (hardware type %2, list version %3).</source>
        <translation>%1 staat niet in de catalogus: synchroniseer de catalogus, of dit soort apparaat is nieuwer dan de catalogus (hardwaretype %2, lijstversie %3).</translation>
    </message>
    <message>
        <source>Revert Tile Layout</source>
        <translation>Herstel Tegel Layout</translation>
    </message>
    <message>
        <source>Change column count</source>
        <translation>Wijzig aantal kolommen</translation>
    </message>
    <message>
        <source>Combined dashboard</source>
        <translation>Gecombineerd dashboard</translation>
    </message>
    <message>
        <source>Choose a device</source>
        <translation>Kies een apparaat</translation>
    </message>
    <message>
        <source>Something went wrong.</source>
        <translation>Er is iets fout gegaan.</translation>
    </message>
    <message>
        <source>You do not have the correct permissions to view to following settings: </source>
        <translation>Je hebt niet de juiste toestemming om de volgende instellingen te bekijken: </translation>
    </message>
    <message>
        <source>, view the following data: </source>
        <translation>, data te bekijken: </translation>
    </message>
    <message>
        <source>Open actual data list</source>
        <translation>Actuele datalijst openen</translation>
    </message>
    <message>
        <source>Open settings list</source>
        <translation>Instellingenlijst openen</translation>
    </message>
    <message>
        <source>Start support request</source>
        <translation>Meekijken starten</translation>
    </message>
    <message>
        <source>Support request active</source>
        <translation>Meekijken actief</translation>
    </message>
    <message>
        <source>A support request is still active. Do you want to close it?</source>
        <translation>Meekijken is actief, weet je zeker dat je dit wilt stoppen?</translation>
    </message>
    <message>
        <source>The support request could not be started. Check that you are signed in and connected to the internet, then try again.</source>
        <translation>Meekijken kon niet worden gestart. Controleer of je bent ingelogd en verbonden met internet en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Add tile</source>
        <translation>Tegel toevoegen</translation>
    </message>
    <message>
        <source>Revert the tile layout?</source>
        <translation>Tegelindeling terugzetten?</translation>
    </message>
    <message>
        <source>The tiles of %1 go back to the standard layout. Tiles you added, closed or moved are not kept.</source>
        <translation>De tegels van %1 gaan terug naar de standaardindeling. Tegels die u hebt toegevoegd, gesloten of verplaatst, blijven niet bewaard.</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Terugzetten</translation>
    </message>
    <message>
        <source>this combined dashboard</source>
        <translation>dit gecombineerde dashboard</translation>
    </message>
    <message>
        <source>Tile closed.</source>
        <translation>Tegel gesloten.</translation>
    </message>
    <message>
        <source>Tile &quot;%1&quot; closed.</source>
        <translation>Tegel &quot;%1&quot; gesloten.</translation>
    </message>
</context>
<context>
    <name>WidgetChooserBox</name>
    <message>
        <source>Select tiles you wish to add</source>
        <translation>Kies tegels die je wilt toevoegen</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Kies</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Tegels</translation>
    </message>
</context>
<context>
    <name>OverviewPage</name>
    <message>
        <source>This unit&apos;s list version is not in the catalog: synchronize, or the unit is newer than the catalog.</source>
        <translation>De lijstversie van dit apparaat staat niet in de catalogus: synchroniseer, of het apparaat is nieuwer dan de catalogus.</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>DeviceActualDataOverview</name>
    <message>
        <source>None of this unit&apos;s values are open to your access level.</source>
        <translation>Geen van de waarden van dit apparaat is toegankelijk op uw toegangsniveau.</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Meting</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Waarde</translation>
    </message>
    <message>
        <source>Don't refresh</source>
        <translation>Niet verversen</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>Refresh interval</source>
        <translation>Verversingsinterval</translation>
    </message>
    <message>
        <source>Actual data</source>
        <translation>Actuele data</translation>
    </message>
    <message>
        <source>Show %1 in the chart</source>
        <translation>%1 in de grafiek tonen</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Opname stoppen</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Opnemen</translation>
    </message>
    <message>
        <source>Record the values to a file</source>
        <translation>De waarden in een bestand opnemen</translation>
    </message>
    <message>
        <source>Record values</source>
        <translation>Waarden opnemen</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-bestanden (*.csv);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>The recording could not be started: %1</source>
        <translation>De opname kon niet worden gestart: %1</translation>
    </message>
    <message>
        <source>The recording stopped: %1</source>
        <translation>De opname is gestopt: %1</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Opname naar %1</translation>
    </message>
    <message>
        <source>Recorded %1 refreshes to %2</source>
        <translation>%1 verversingen opgenomen in %2</translation>
    </message>
    <message>
        <source>Chart of the ticked values</source>
        <translation>Grafiek van de aangevinkte waarden</translation>
    </message>
    <message>
        <source>The chart cannot be shown: %1</source>
        <translation>De grafiek kan niet worden getoond: %1</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsOverview</name>
    <message>
        <source>Service report…</source>
        <translation>Servicerapport…</translation>
    </message>
    <message>
        <source>None of this unit&apos;s settings are open to your access level.</source>
        <translation>Geen van de instellingen van dit apparaat is toegankelijk op uw toegangsniveau.</translation>
    </message>
    <message>
        <source>%1, waiting for the unit</source>
        <translation>%1, wachten op het apparaat</translation>
    </message>
    <message>
        <source>Waiting for the unit</source>
        <translation>Wachten op het apparaat</translation>
    </message>
    <message>
        <source>%1 refused, %2 without an answer</source>
        <translation>%1 geweigerd, %2 zonder antwoord</translation>
    </message>
    <message>
        <source>Copy Settings</source>
        <translation>Instellingen kopiëren</translation>
    </message>
    <message>
        <source>Paste Settings</source>
        <translation>Instellingen plakken</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Verversen</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Instelling</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Waarde</translation>
    </message>
    <message>
        <source>Not read yet</source>
        <translation>Nog niet gelezen</translation>
    </message>
    <message>
        <source>Select all settings</source>
        <translation>Alle instellingen selecteren</translation>
    </message>
    <message>
        <source>Copied %1 settings</source>
        <translation>%1 instellingen gekopieerd</translation>
    </message>
    <message>
        <source>Paste settings</source>
        <translation>Instellingen plakken</translation>
    </message>
    <message>
        <source>Are you sure you want to paste %1 setting from %2?</source>
        <translation>Wil je %1 instellingen van apparaat %2 plakken?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Pasted %1 settings</source>
        <translation>%1 instellingen geplakt</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Save to file…</source>
        <translation>Opslaan in bestand…</translation>
    </message>
    <message>
        <source>Compare with file…</source>
        <translation>Vergelijken met bestand…</translation>
    </message>
    <message>
        <source>%1 settings saved to %2</source>
        <translation>%1 instellingen opgeslagen in %2</translation>
    </message>
    <message>
        <source>Not every setting is in yet</source>
        <translation>Nog niet alle instellingen zijn binnen</translation>
    </message>
    <message>
        <source>The unit has reported %1 of %2 settings; %3 are still missing, and %4. Cancel to wait until all are in.</source>
        <translation>Het apparaat heeft %1 van %2 instellingen gemeld; er ontbreken er nog %3, en %4. Kies Annuleren om te wachten tot alle binnen zijn.</translation>
    </message>
    <message>
        <source>a file saved now lacks them</source>
        <translation>een bestand dat nu wordt opgeslagen mist ze</translation>
    </message>
    <message>
        <source>the comparison shows them as not read</source>
        <translation>de vergelijking toont ze als niet gelezen</translation>
    </message>
    <message>
        <source>Compare anyway</source>
        <translation>Toch vergelijken</translation>
    </message>
    <message>
        <source>Save %1 settings</source>
        <translation>%1 instellingen opslaan</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Instellingen opslaan</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>De instellingen konden niet worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>Compare with file</source>
        <translation>Vergelijken met bestand</translation>
    </message>
    <message>
        <source>The file is too large to be a settings file.</source>
        <translation>Het bestand is te groot voor een instellingenbestand.</translation>
    </message>
    <message>
        <source>%1 cannot be compared: %2</source>
        <translation>%1 kan niet worden vergeleken: %2</translation>
    </message>
    <message>
        <source>Another kind of unit</source>
        <translation>Een ander soort unit</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Instellingenbestand</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>not changed to %1: %2</source>
        <translation>niet gewijzigd naar %1: %2</translation>
    </message>
</context>
<context>
    <name>SettingField</name>
    <message>
        <source>Please enter a number of at most %1</source>
        <translation>Voer een getal van hoogstens %1 in</translation>
    </message>
    <message>
        <source>Please enter a number of at least %1</source>
        <translation>Voer een getal van minstens %1 in</translation>
    </message>
    <message>
        <source>Please enter a valid number</source>
        <translation>Voer een geldig nummer in</translation>
    </message>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Voer een nummer in tussen %1 en %2</translation>
    </message>
    <message>
        <source>Please enter a number that is a multiple of %1</source>
        <translation>Voer een nummer in dat een veelvoud is van %1</translation>
    </message>
</context>
<context>
    <name>SettingEditor</name>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>SettingFieldDelegate</name>
    <message>
        <source>%1, from %2 to %3</source>
        <translation>%1, van %2 tot %3</translation>
    </message>
</context>
<context>
    <name>UnitControlTile</name>
    <message>
        <source>Ventilation</source>
        <translation>Ventilatie</translation>
    </message>
    <message>
        <source>Base ventilation</source>
        <translation>Basisventilatie</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Aan</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Uit</translation>
    </message>
    <message>
        <source>Not changed: %1</source>
        <translation>Niet gewijzigd: %1</translation>
    </message>
    <message>
        <source>Waiting for the unit</source>
        <translation>Wachten op het apparaat</translation>
    </message>
</context>
<context>
    <name>DWTWWidget</name>
    <message>
        <source>Function</source>
        <translation>Functie</translation>
    </message>
    <message>
        <source>Air quality</source>
        <translation>Luchtkwaliteit</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauze</translation>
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
        <translation>Handmatig</translation>
    </message>
</context>
<context>
    <name>VmbWidget</name>
    <message>
        <source>Function</source>
        <translation>Functie</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Speed 1</source>
        <translation>Snelheid 1</translation>
    </message>
    <message>
        <source>Speed 2</source>
        <translation>Snelheid 2</translation>
    </message>
    <message>
        <source>Speed 3</source>
        <translation>Snelheid 3</translation>
    </message>
    <message>
        <source>Speed 4</source>
        <translation>Snelheid 4</translation>
    </message>
    <message>
        <source>Speed 5</source>
        <translation>Snelheid 5</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauze</translation>
    </message>
    <message>
        <source>Comfort</source>
        <translation>Comfort</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Verwarmen</translation>
    </message>
    <message>
        <source>Max speed</source>
        <translation>Max snelheid</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Uit</translation>
    </message>
</context>
<context>
    <name>VmdWidget</name>
    <message>
        <source>Function</source>
        <translation>Functie</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Speed 1</source>
        <translation>Snelheid 1</translation>
    </message>
    <message>
        <source>Speed 2</source>
        <translation>Snelheid 2</translation>
    </message>
    <message>
        <source>Speed 3</source>
        <translation>Snelheid 3</translation>
    </message>
    <message>
        <source>Speed 4</source>
        <translation>Snelheid 4</translation>
    </message>
    <message>
        <source>Speed 5</source>
        <translation>Snelheid 5</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Herhalen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauze</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Uit</translation>
    </message>
</context>
<context>
    <name>SupportRequestStatusWidget</name>
    <message>
        <source>The support request has ended.</source>
        <translation>Meekijken is beëindigd.</translation>
    </message>
    <message>
        <source>Stop support request</source>
        <translation>Meekijken stoppen</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the support request?</source>
        <translation>Weet je zeker dat je Meekijken wilt stoppen?</translation>
    </message>
    <message>
        <source>Waiting for a support engineer</source>
        <translation>Wachten op een supportmedewerker</translation>
    </message>
    <message>
        <source>A support engineer is watching</source>
        <translation>Een supportmedewerker kijkt mee</translation>
    </message>
    <message>
        <source>Closing the support request</source>
        <translation>Meekijken wordt gestopt</translation>
    </message>
    <message>
        <source>The values are not reaching the support engineer</source>
        <translation>De waarden bereiken de supportmedewerker niet</translation>
    </message>
    <message>
        <source>Paused: the values are sent again when you return to the unit's dashboard</source>
        <translation>Gepauzeerd: de waarden worden weer verstuurd zodra je terugkeert naar het dashboard van het apparaat</translation>
    </message>
</context>
<context>
    <name>DeviceDialogs</name>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lijst</translation>
    </message>
    <message>
        <source>Signal strength</source>
        <translation>Signaalsterkte</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Hardware information</source>
        <translation>Hardware-informatie</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>PacketDescription</name>
    <message>
        <source>availability check</source>
        <translation>bereikbaarheidscontrole</translation>
    </message>
    <message>
        <source>discovery</source>
        <translation>apparaten zoeken</translation>
    </message>
    <message>
        <source>write index %1: %2</source>
        <translation>schrijf index %1: %2</translation>
    </message>
    <message>
        <source>write tag %1</source>
        <translation>schrijf tag %1</translation>
    </message>
    <message>
        <source>read tag %1</source>
        <translation>lees tag %1</translation>
    </message>
    <message>
        <source>read tag %1 (index %2)</source>
        <translation>lees tag %1 (index %2)</translation>
    </message>
    <message>
        <source>identify</source>
        <translation>identificeren</translation>
    </message>
    <message>
        <source>identification</source>
        <translation>identificatie</translation>
    </message>
    <message>
        <source>actual data types</source>
        <translation>soorten actuele data</translation>
    </message>
    <message>
        <source>actual data values</source>
        <translation>actuele datawaarden</translation>
    </message>
    <message>
        <source>setting list</source>
        <translation>instellingenlijst</translation>
    </message>
    <message>
        <source>setting</source>
        <translation>instelling</translation>
    </message>
    <message>
        <source>index %1: %2 of %3 to %4, step %5</source>
        <translation>index %1: %2 van %3 tot %4, stap %5</translation>
    </message>
    <message>
        <source>read index %1</source>
        <translation>lees index %1</translation>
    </message>
    <message>
        <source>index %1 of %2: %3 of %4 to %5, step %6</source>
        <translation>index %1 van %2: %3 van %4 tot %5, stap %6</translation>
    </message>
    <message>
        <source>hardware type %1, list version %2</source>
        <translation>hardwaretype %1, lijstversie %2</translation>
    </message>
</context>
<context>
    <name>RadioMonitorModel</name>
    <message>
        <source>sent</source>
        <translation>verzonden</translation>
    </message>
    <message>
        <source>received (repeat)</source>
        <translation>ontvangen (herhaling)</translation>
    </message>
    <message>
        <source>received</source>
        <translation>ontvangen</translation>
    </message>
    <message>
        <source>damaged: %1</source>
        <translation>beschadigd: %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richting</translation>
    </message>
    <message>
        <source>RSSI</source>
        <translation>RSSI</translation>
    </message>
    <message>
        <source>Verb</source>
        <translation>Soort</translation>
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
        <translation>Lengte</translation>
    </message>
    <message>
        <source>Payload</source>
        <translation>Inhoud</translation>
    </message>
    <message>
        <source>Decoded</source>
        <translation>Gedecodeerd</translation>
    </message>
    <message>
        <source>none</source>
        <translation>geen</translation>
    </message>
</context>
<context>
    <name>RadioMonitorPage</name>
    <message>
        <source>Radio monitor</source>
        <translation>Radiomonitor</translation>
    </message>
    <message>
        <source>Address filter</source>
        <translation>Adresfilter</translation>
    </message>
    <message>
        <source>Address, as 32:155617 or 825FE1</source>
        <translation>Adres, zoals 32:155617 of 825FE1</translation>
    </message>
    <message>
        <source>Class filter</source>
        <translation>Klassefilter</translation>
    </message>
    <message>
        <source>Class, as 2411</source>
        <translation>Klasse, zoals 2411</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauzeren</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Hervatten</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Opslaan…</translation>
    </message>
    <message>
        <source>Radio packets</source>
        <translation>Radiopakketten</translation>
    </message>
    <message>
        <source>Save packets</source>
        <translation>Pakketten opslaan</translation>
    </message>
    <message>
        <source>Packet captures (*.log *.txt);;All files (*)</source>
        <translation>Pakketopnames (*.log *.txt);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>The packets could not be saved: %1</source>
        <translation>De pakketten konden niet worden opgeslagen: %1</translation>
    </message>
    <message numerus="yes">
        <source>Saved %n packets to %1.</source>
        <translation>
            <numerusform>%n pakket opgeslagen in %1.</numerusform>
            <numerusform>%n pakketten opgeslagen in %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>received (repeat)</source>
        <translation>ontvangen (herhaling)</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>This is not a file but a folder, a device or a pipe.</source>
        <translation>Dit is geen bestand maar een map, een apparaat of een pipe.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Het bestand bestaat niet.</translation>
    </message>
    <message>
        <source>The file is too large to be a settings file.</source>
        <translation>Het bestand is te groot voor een instellingenbestand.</translation>
    </message>
    <message>
        <source>This is not a settings file: %1</source>
        <translation>Dit is geen instellingenbestand: %1</translation>
    </message>
    <message>
        <source>no JSON object</source>
        <translation>geen JSON-object</translation>
    </message>
    <message>
        <source>This is not a settings file: it has no format version.</source>
        <translation>Dit is geen instellingenbestand: het heeft geen formaatversie.</translation>
    </message>
    <message>
        <source>This settings file has format version %1, which this version of the tool cannot read.</source>
        <translation>Dit instellingenbestand heeft formaatversie %1, die deze versie van de tool niet kan lezen.</translation>
    </message>
    <message>
        <source>The settings file is incomplete: &quot;%1&quot; is missing or not valid.</source>
        <translation>Het instellingenbestand is onvolledig: &quot;%1&quot; ontbreekt of is ongeldig.</translation>
    </message>
</context>
<context>
    <name>SettingsCompareModel</name>
    <message>
        <source>Not available</source>
        <translation>Niet beschikbaar</translation>
    </message>
    <message>
        <source>Not in the file</source>
        <translation>Niet in het bestand</translation>
    </message>
    <message>
        <source>Not read yet</source>
        <translation>Nog niet gelezen</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Wijkt af</translation>
    </message>
    <message>
        <source>Same</source>
        <translation>Gelijk</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Instelling</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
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
        <translation>Toepassen</translation>
    </message>
    <message>
        <source>Apply the ticked settings</source>
        <translation>De aangevinkte instellingen toepassen</translation>
    </message>
    <message>
        <source>Comparison with the file</source>
        <translation>Vergelijking met het bestand</translation>
    </message>
    <message>
        <source>Settings that differ: %1</source>
        <translation>Instellingen die afwijken: %1</translation>
    </message>
    <message>
        <source>compared by index only</source>
        <translation>alleen op index vergeleken</translation>
    </message>
    <message>
        <source>Written: %1, refused: %2, without an answer: %3</source>
        <translation>Geschreven: %1, geweigerd: %2, zonder antwoord: %3</translation>
    </message>
    <message>
        <source>Differences: %1 (by index)</source>
        <translation>Verschillen: %1 (op index)</translation>
    </message>
    <message>
        <source>Differences: %1</source>
        <translation>Verschillen: %1</translation>
    </message>
</context>
<context>
    <name>SettingsComparison</name>
    <message>
        <source>hardware type %1, list version %2</source>
        <translation>hardwaretype %1, lijstversie %2</translation>
    </message>
    <message>
        <source>This file was saved from another kind of unit (%1); this unit is %2. Its settings will be compared by index only, and an index may mean something else on this unit.</source>
        <translation>Dit bestand is opgeslagen van een ander soort unit (%1); deze unit is %2. De instellingen worden alleen op index vergeleken, en een index kan op deze unit iets anders betekenen.</translation>
    </message>
    <message>
        <source>article %1</source>
        <translation>artikel %1</translation>
    </message>
    <message>
        <source>This file was saved from a %1; which device this unit is cannot be told from the catalog, so the file may not fit it.</source>
        <translation>Dit bestand is opgeslagen van een %1; welk apparaat dit is, valt uit de catalogus niet op te maken, dus het bestand past er mogelijk niet bij.</translation>
    </message>
    <message>
        <source>This file was saved from a %1; which device this unit is has not been determined yet (it may be %2). Open the unit once, so that the tool can tell, and try again.</source>
        <translation>Dit bestand is opgeslagen van een %1; welk apparaat dit is, is nog niet bepaald (het kan %2 zijn). Open het apparaat eenmaal, zodat de tool het kan bepalen, en probeer het opnieuw.</translation>
    </message>
</context>
<context>
    <name>ActualDataRecorder</name>
    <message>
        <source>the disk is full</source>
        <translation>de schijf is vol</translation>
    </message>
    <message>
        <source>the file was removed or moved</source>
        <translation>het bestand is verwijderd of verplaatst</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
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
        <translation>De instelling is niet gewijzigd: %1</translation>
    </message>
    <message>
        <source>The support request has ended: %1</source>
        <translation>Het supportverzoek is beëindigd: %1</translation>
    </message>
    <message>
        <source>%1 was not changed to %2: %3.</source>
        <translation>%1 is niet gewijzigd naar %2: %3.</translation>
    </message>
    <message>
        <source>%1 was not changed to %2: %3. The unit holds %4.</source>
        <translation>%1 is niet gewijzigd naar %2: %3. Het apparaat staat op %4.</translation>
    </message>
    <message>
        <source>Applying %1 was interrupted: the dongle was lost. What became of each unit is shown when it is back.</source>
        <translation>Het toepassen van %1 is onderbroken: de dongel viel weg. Wat er met elk apparaat is gebeurd, wordt getoond zodra hij terug is.</translation>
    </message>
</context>
<context>
    <name>SettingWrites</name>
    <message>
        <source>Replaced by a later value</source>
        <translation>Vervangen door een latere waarde</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Geschreven</translation>
    </message>
    <message>
        <source>Refused (range)</source>
        <translation>Geweigerd (bereik)</translation>
    </message>
    <message>
        <source>Refused (step)</source>
        <translation>Geweigerd (stap)</translation>
    </message>
    <message>
        <source>Refused (access)</source>
        <translation>Geweigerd (toegang)</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Niet verzonden</translation>
    </message>
    <message>
        <source>Refused by the unit</source>
        <translation>Geweigerd door het apparaat</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Geen antwoord</translation>
    </message>
    <message>
        <source>Setting %1</source>
        <translation>Instelling %1</translation>
    </message>
</context>
<context>
    <name>BasicSettingWidget</name>
    <message>
        <source>Waiting for the unit</source>
        <translation>Wachten op het apparaat</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Not changed to %1: %2</source>
        <translation>Niet gewijzigd naar %1: %2</translation>
    </message>
</context>
<context>
    <name>ColumnButton</name>
    <message>
        <source>1 column</source>
        <translation>1 kolom</translation>
    </message>
    <message>
        <source>%1 columns</source>
        <translation>%1 kolommen</translation>
    </message>
    <message>
        <source>Change column count</source>
        <translation>Wijzig aantal kolommen</translation>
    </message>
</context>
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear</source>
        <translation>Wissen</translation>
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
        <translation>%1, wachten op het apparaat</translation>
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
        <translation>--demo brengt zijn eigen dongel, backend en gegevensmap mee; laat --%1 weg</translation>
    </message>
    <message>
        <source>Start against the simulator (package tervane-sim): its dongle, units and demo backend, in a temporary data folder. For training.</source>
        <translation>Start tegen de simulator (pakket tervane-sim): zijn dongel, units en demo-backend, in een tijdelijke gegevensmap. Voor training.</translation>
    </message>
</context>
<context>
    <name>ServiceReports</name>
    <message>
        <source>Made with Tervane Servicetool %1</source>
        <translation>Gemaakt met Tervane Servicetool %1</translation>
    </message>
    <message>
        <source>No remarks.</source>
        <translation>Geen opmerkingen.</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Opmerkingen</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Bedrijf</translation>
    </message>
    <message>
        <source>not signed in</source>
        <translation>niet aangemeld</translation>
    </message>
    <message>
        <source>Engineer</source>
        <translation>Monteur</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Service report</source>
        <translation>Servicerapport</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Meting</translation>
    </message>
    <message>
        <source>No actual data to show.</source>
        <translation>Geen actuele waarden om te tonen.</translation>
    </message>
    <message>
        <source>Actual data</source>
        <translation>Actuele waarden</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Waarde</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Instelling</translation>
    </message>
    <message>
        <source>No settings to show.</source>
        <translation>Geen instellingen om te tonen.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Unit date</source>
        <translation>Apparaatdatum</translation>
    </message>
    <message>
        <source>Article number</source>
        <translation>Artikelnummer</translation>
    </message>
    <message>
        <source>Catalog device</source>
        <translation>Catalogusapparaat</translation>
    </message>
    <message>
        <source>List version</source>
        <translation>Lijstversie</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Softwareversie</translation>
    </message>
    <message>
        <source>Hardware type</source>
        <translation>Hardwaretype</translation>
    </message>
    <message>
        <source>Radio address</source>
        <translation>Radioadres</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
</context>
<context>
    <name>ServiceReportPanel</name>
    <message>
        <source>Print service report</source>
        <translation>Servicerapport afdrukken</translation>
    </message>
    <message>
        <source>The service report could not be saved: %1</source>
        <translation>Het servicerapport kon niet worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>Service report saved to %1</source>
        <translation>Servicerapport opgeslagen in %1</translation>
    </message>
    <message>
        <source>Save service report</source>
        <translation>Servicerapport opslaan</translation>
    </message>
    <message>
        <source>Web pages (*.html)</source>
        <translation>Webpagina&apos;s (*.html)</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Pdf-documenten (*.pdf)</translation>
    </message>
    <message>
        <source>All %1 values read.</source>
        <translation>Alle %1 waarden gelezen.</translation>
    </message>
    <message>
        <source>Reading the values: %1 of %2. Until then, a value not read yet shows as –.</source>
        <translation>De waarden worden gelezen: %1 van %2. Tot dan staat een nog niet gelezen waarde als –.</translation>
    </message>
    <message>
        <source>The catalog cannot be read: the report lists only what could be read of it.</source>
        <translation>De catalogus kan niet worden gelezen: het rapport toont alleen wat ervan gelezen kon worden.</translation>
    </message>
    <message>
        <source>Service report</source>
        <translation>Servicerapport</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Afdrukken…</translation>
    </message>
    <message>
        <source>Save as HTML…</source>
        <translation>Opslaan als html…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Opslaan als pdf…</translation>
    </message>
    <message>
        <source>What you did and found</source>
        <translation>Wat je gedaan en gevonden hebt</translation>
    </message>
    <message>
        <source>What you did and found, printed at the end of the report</source>
        <translation>Wat je gedaan en gevonden hebt, afgedrukt aan het eind van het rapport</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Opmerkingen</translation>
    </message>
    <message>
        <source>Reading the catalog…</source>
        <translation>De catalogus wordt gelezen…</translation>
    </message>
    <message>
        <source>%1 of %2 values are in; the %3 still missing show as – in a report made now. Cancel to wait until all are in.</source>
        <translation>%1 van %2 waarden zijn binnen; de %3 die nog ontbreken staan als – in een rapport dat nu wordt gemaakt. Kies Annuleren om te wachten tot alles binnen is.</translation>
    </message>
    <message>
        <source>The values are not read yet; they show as – in a report made now. Cancel to wait until they are in.</source>
        <translation>De waarden zijn nog niet gelezen; ze staan als – in een rapport dat nu wordt gemaakt. Kies Annuleren om te wachten tot ze binnen zijn.</translation>
    </message>
    <message>
        <source>Not every value is in yet</source>
        <translation>Nog niet alle waarden zijn binnen</translation>
    </message>
    <message>
        <source>Print anyway</source>
        <translation>Toch afdrukken</translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation>Toch opslaan</translation>
    </message>
</context>
<context>
    <name>MultiUnitApplier</name>
    <message>
        <source>Reason</source>
        <translation>Reden</translation>
    </message>
    <message>
        <source>Without an answer</source>
        <translation>Zonder antwoord</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Geweigerd</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Ongewijzigd</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Geschreven</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Uitkomst</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>The catalog cannot be read.</source>
        <translation>De catalogus kan niet worden gelezen.</translation>
    </message>
    <message>
        <source>%1 without an answer</source>
        <translation>%1 zonder antwoord</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 geweigerd</translation>
    </message>
    <message>
        <source>Not sent: the catalog cannot be read</source>
        <translation>Niet verstuurd: de catalogus kan niet worden gelezen</translation>
    </message>
    <message>
        <source>Not sent: another kind of unit</source>
        <translation>Niet verstuurd: ander soort apparaat</translation>
    </message>
    <message>
        <source>Not sent: no write access</source>
        <translation>Niet verstuurd: geen schrijfrechten</translation>
    </message>
    <message>
        <source>You may not change any setting of the file on this unit.</source>
        <translation>U mag geen enkele instelling uit het bestand op dit apparaat wijzigen.</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Geen antwoord</translation>
    </message>
    <message>
        <source>All written</source>
        <translation>Alles geschreven</translation>
    </message>
    <message>
        <source>%1 not yours to change (access level)</source>
        <translation>%1 niet door u te wijzigen (toegangsniveau)</translation>
    </message>
    <message>
        <source>%1 not on this unit</source>
        <translation>%1 niet op dit apparaat</translation>
    </message>
    <message>
        <source>Not sent: which device it is is not known yet</source>
        <translation>Niet verzonden: nog niet bekend welk apparaat het is</translation>
    </message>
    <message>
        <source>Interrupted: %1 of %2 written</source>
        <translation>Onderbroken: %1 van %2 geschreven</translation>
    </message>
    <message>
        <source>Not reached: the dongle was lost</source>
        <translation>Niet bereikt: de dongel viel weg</translation>
    </message>
    <message>
        <source>The dongle was lost before anything was written to this unit.</source>
        <translation>De dongel viel weg voordat er iets naar dit apparaat was geschreven.</translation>
    </message>
    <message>
        <source>The dongle was lost while this unit was written.</source>
        <translation>De dongel viel weg terwijl dit apparaat werd beschreven.</translation>
    </message>
    <message>
        <source>Written: %1.</source>
        <translation>Geschreven: %1.</translation>
    </message>
    <message>
        <source>Not written or not confirmed: %1.</source>
        <translation>Niet geschreven of niet bevestigd: %1.</translation>
    </message>
    <message>
        <source>Setting %1</source>
        <translation>Instelling %1</translation>
    </message>
</context>
<context>
    <name>ApplyFilePanel</name>
    <message>
        <source>Done: %1 of %2 units hold the file&apos;s settings.</source>
        <translation>Klaar: %1 van %2 apparaten hebben de instellingen uit het bestand.</translation>
    </message>
    <message>
        <source>Applying to %1 (%2 of %3)…</source>
        <translation>Toepassen op %1 (%2 van %3)…</translation>
    </message>
    <message>
        <source>Tick at least one unit.</source>
        <translation>Vink minstens één apparaat aan.</translation>
    </message>
    <message>
        <source>%1 cannot be applied: %2</source>
        <translation>%1 kan niet worden toegepast: %2</translation>
    </message>
    <message>
        <source>Apply file to units</source>
        <translation>Bestand op apparaten toepassen</translation>
    </message>
    <message>
        <source>The outcome could not be saved: %1</source>
        <translation>De uitkomst kon niet worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>Outcome saved to %1</source>
        <translation>Uitkomst opgeslagen in %1</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Csv-bestanden (*.csv)</translation>
    </message>
    <message>
        <source>Save outcome</source>
        <translation>Uitkomst opslaan</translation>
    </message>
    <message>
        <source>Save as CSV…</source>
        <translation>Opslaan als csv…</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Toepassen</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Uitkomst</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>Outcome per unit</source>
        <translation>Uitkomst per apparaat</translation>
    </message>
    <message>
        <source>Each ticked unit gets the file&apos;s settings that differ, one unit after another.</source>
        <translation>Elk aangevinkt apparaat krijgt de afwijkende instellingen uit het bestand, het ene apparaat na het andere.</translation>
    </message>
    <message>
        <source>Apply its settings to:</source>
        <translation>De instellingen toepassen op:</translation>
    </message>
    <message>
        <source>%1, saved from %2</source>
        <translation>%1, opgeslagen van %2</translation>
    </message>
    <message>
        <source>%1, saved from %2 (%3)</source>
        <translation>%1, opgeslagen van %2 (%3)</translation>
    </message>
    <message>
        <source>Applying the file was interrupted</source>
        <translation>Het toepassen van het bestand is onderbroken</translation>
    </message>
    <message>
        <source>The dongle was lost at %1 while %2 was applied. What became of each unit:</source>
        <translation>De dongel viel om %1 weg terwijl %2 werd toegepast. Wat er met elk apparaat is gebeurd:</translation>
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
        <translation>Instellingenbestanden (*.json);;Alle bestanden (*)</translation>
    </message>
</context>
<context>
    <name>MessageArea</name>
    <message>
        <source>Undo</source>
        <translation>Ongedaan maken</translation>
    </message>
</context>
<context>
    <name>ControlButton</name>
    <message>
        <source>Waiting for the unit</source>
        <translation>Wachten op het apparaat</translation>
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
        <translation>Uitkomst per apparaat</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Uitkomst</translation>
    </message>
    <message>
        <source>Done: %1 of %2 units hold the file's settings.</source>
        <translation>Klaar: %1 van %2 apparaten hebben de instellingen uit het bestand.</translation>
    </message>
    <message>
        <source>Stopped when the dongle was lost: %1 of %2 units hold the file's settings.</source>
        <translation>Gestopt toen de dongel wegviel: %1 van %2 apparaten hebben de instellingen uit het bestand.</translation>
    </message>
</context>
</TS>
