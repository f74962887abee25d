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
</TS>
