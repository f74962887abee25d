<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>DongleConnectPage</name>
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
        <source>Connected products</source>
        <translation>Verbundene Produkte</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
