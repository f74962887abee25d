<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en">
<context>
    <name>DongleConnectPage</name>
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
        <source>Connected products</source>
        <translation>Verbonden producten</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>DataSynchronizeProgressPage</name>
    <message>
        <source>Progress:</source>
        <translation>Voortgang:</translation>
    </message>
    <message>
        <source>Status: Synchronizing</source>
        <translation>Status: Synchroniseren</translation>
    </message>
    <message>
        <source>Device is being synchronized with data from the connected dongle. Please wait.</source>
        <translation>Apparaat is momenteel bezig met het synchroniseren van gegeven via de aangesloten dongel. Een ogenblik geduld alstublieft.</translation>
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
</TS>
