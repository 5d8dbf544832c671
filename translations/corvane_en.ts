<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AlarmDetails</name>
    <message numerus="yes">
        <source>Altitude must be between 0 and %n meters</source>
        <translation>
            <numerusform>Altitude must be between 0 and %n meter</numerusform>
            <numerusform>Altitude must be between 0 and %n meters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Altitude must be between 0 and %n feet</source>
        <translation>
            <numerusform>Altitude must be between 0 and %n foot</numerusform>
            <numerusform>Altitude must be between 0 and %n feet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Duration must be between 0 and %n seconds</source>
        <translation>
            <numerusform>Duration must be between 0 and %n second</numerusform>
            <numerusform>Duration must be between 0 and %n seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConnectScreen</name>
    <message numerus="yes">
        <source>%n altimeters found, on %1. Connect reads the first one that answers.</source>
        <translation>
            <numerusform>%n altimeter found, on %1. Connect reads the first one that answers.</numerusform>
            <numerusform>%n altimeters found, on %1. Connect reads the first one that answers.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HeadlessCommand</name>
    <message numerus="yes">
        <source>The altimeter&apos;s port is closed. %1 of the %n bytes of the upload had been sent: the altimeter may hold its old settings, the new ones or part of them. Read it again before you jump.</source>
        <translation>
            <numerusform>The altimeter&apos;s port is closed. %1 of the %n byte of the upload had been sent: the altimeter may hold its old settings, the new ones or part of them. Read it again before you jump.</numerusform>
            <numerusform>The altimeter&apos;s port is closed. %1 of the %n bytes of the upload had been sent: the altimeter may hold its old settings, the new ones or part of them. Read it again before you jump.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message numerus="yes">
        <source>%n changes not on the altimeter yet</source>
        <translation>
            <numerusform>%n change not on the altimeter yet</numerusform>
            <numerusform>%n changes not on the altimeter yet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The altimeter holds at most %n alarms.</source>
        <translation>
            <numerusform>The altimeter holds at most %n alarm.</numerusform>
            <numerusform>The altimeter holds at most %n alarms.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OutcomeWording</name>
    <message numerus="yes">
        <source>and %n more differences</source>
        <translation>
            <numerusform>and %n more difference</numerusform>
            <numerusform>and %n more differences</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message numerus="yes">
        <source>there are %n alarms; the altimeter takes at most %1</source>
        <translation>
            <numerusform>there is %n alarm; the altimeter takes at most %1</numerusform>
            <numerusform>there are %n alarms; the altimeter takes at most %1</numerusform>
        </translation>
    </message>
</context>
</TS>
