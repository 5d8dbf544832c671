<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AlarmDetails</name>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Alarm Details</source>
        <translation>Détails de l’alarme</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tonalité</translation>
    </message>
    <message>
        <source>Volume: </source>
        <translation>Volume&#xa0;: </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Volume value</source>
        <translation>Valeur du volume</translation>
    </message>
    <message>
        <source>Let the altimeter play the tone</source>
        <translation>L’altimètre joue la tonalité choisie.</translation>
    </message>
    <message>
        <source>Please enter a valid number</source>
        <translation>Veuillez saisir un nombre valide</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>mètres</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>pieds</translation>
    </message>
    <message>
        <source>Stop Test</source>
        <translation>Arrêter le test</translation>
    </message>
    <message>
        <source>Stop waiting for the altimeter and close its port</source>
        <translation>Arrêter d’attendre l’altimètre et fermer son port</translation>
    </message>
    <message>
        <source>The altimeter is busy with an upload. Press Test again once it has ended.</source>
        <translation>L’altimètre est occupé par un envoi. Appuyez de nouveau sur «&#xa0;Tester&#xa0;» une fois celui-ci terminé.</translation>
    </message>
    <message>
        <source>The altimeter is busy. Press Test again once it is done.</source>
        <translation>L’altimètre est occupé. Appuyez de nouveau sur «&#xa0;Tester&#xa0;» dès qu’il aura terminé.</translation>
    </message>
    <message>
        <source>Sending the test tone…</source>
        <translation>Envoi de la tonalité de test…</translation>
    </message>
    <message>
        <source>Stopping the test tone…</source>
        <translation>Arrêt de la tonalité de test…</translation>
    </message>
    <message>
        <source>The alarm in the alarm editor has not been saved.</source>
        <translation>L’alarme en cours de modification n’a pas été enregistrée.</translation>
    </message>
    <message>
        <source>If you close the alarm editor now, what you entered is lost.</source>
        <translation>Si vous fermez maintenant, ce que vous avez saisi pour l’alarme est perdu.</translation>
    </message>
    <message>
        <source>Close Without Saving</source>
        <translation>Fermer sans enregistrer</translation>
    </message>
    <message>
        <source>Use a point: %1</source>
        <translation>Utilisez un point&#xa0;: %1</translation>
    </message>
    <message>
        <source>Which of the altimeter&apos;s tones, %1 to %2, the alarm plays</source>
        <translation>L’alarme joue l’une des tonalités de l’altimètre, de %1 à %2.</translation>
    </message>
    <message>
        <source>How loud the alarm sounds, from 0 to %1</source>
        <translation>L’alarme sonne à un volume de 0 à %1.</translation>
    </message>
    <message>
        <source>Close the Editor Without Saving?</source>
        <translation>Fermer l’éditeur sans enregistrer&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>Altitude must be between 0 and %n meters</source>
        <translation>
            <numerusform>L’altitude doit être comprise entre 0 et %n mètre</numerusform>
            <numerusform>L’altitude doit être comprise entre 0 et %n mètres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Altitude must be between 0 and %n feet</source>
        <translation>
            <numerusform>L’altitude doit être comprise entre 0 et %n pied</numerusform>
            <numerusform>L’altitude doit être comprise entre 0 et %n pieds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Duration must be between 0 and %n seconds</source>
        <translation>
            <numerusform>La durée doit être comprise entre 0 et %n seconde</numerusform>
            <numerusform>La durée doit être comprise entre 0 et %n secondes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AlarmTableModel</name>
    <message>
        <source>Select alarm %1</source>
        <translation>Sélectionner l’alarme %1</translation>
    </message>
    <message>
        <source>Altitude (m)</source>
        <translation>Altitude (m)</translation>
    </message>
    <message>
        <source>Altitude (ft)</source>
        <translation>Altitude (ft)</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tonalité</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Changed, not on the altimeter yet</source>
        <translation>Modification pas encore dans l’altimètre</translation>
    </message>
    <message>
        <source>Selected alarm</source>
        <translation>Alarme sélectionnée</translation>
    </message>
    <message>
        <source>The one selected alarm: Edit and Delete act on it</source>
        <translation>«&#xa0;Modifier&#xa0;» et «&#xa0;Supprimer&#xa0;» agissent sur l’unique alarme sélectionnée.</translation>
    </message>
    <message>
        <source>How long the alarm sounds, in seconds</source>
        <translation>L’alarme sonne pendant cette durée, en secondes.</translation>
    </message>
    <message>
        <source>Which of the altimeter&apos;s tones, %1 to %2, the alarm plays</source>
        <translation>L’alarme joue l’une des tonalités de l’altimètre, de %1 à %2.</translation>
    </message>
    <message>
        <source>How loud the alarm sounds, from 0 to %1</source>
        <translation>L’alarme sonne à un volume de 0 à %1.</translation>
    </message>
    <message>
        <source>Space or Return sorts the alarms by altitude, low to high or high to low</source>
        <translation>Espace ou Entrée trie les alarmes par altitude, croissante ou décroissante.</translation>
    </message>
</context>
<context>
    <name>AlarmTableView</name>
    <message>
        <source>Alarms</source>
        <translation>Alarmes</translation>
    </message>
    <message>
        <source>Sort by Altitude</source>
        <translation>Trier par altitude</translation>
    </message>
    <message>
        <source>Space or Return sorts the alarms by altitude, low to high or high to low</source>
        <translation>Espace ou Entrée trie les alarmes par altitude, croissante ou décroissante.</translation>
    </message>
</context>
<context>
    <name>AltimeterSession</name>
    <message>
        <source>The settings the altimeter held before this upload could not be backed up. %1</source>
        <translation>Les réglages que l’altimètre contenait avant cet envoi n’ont pas pu être sauvegardés. %1</translation>
    </message>
    <message>
        <source>The settings on screen changed while it ran: press Upload to send them too.</source>
        <translation>Les réglages affichés ont changé pendant l’envoi&#xa0;: appuyez sur «&#xa0;Envoyer&#xa0;» pour les envoyer aussi.</translation>
    </message>
</context>
<context>
    <name>AppBar</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Back to the connect screen</source>
        <translation>Retour à l’écran de connexion</translation>
    </message>
    <message>
        <source>Altimeter %1 on %2</source>
        <translation>Altimètre %1 sur %2</translation>
    </message>
    <message>
        <source>Altimeter %1, unplugged</source>
        <translation>Altimètre %1, débranché</translation>
    </message>
    <message>
        <source>Undo, Redo, Review, Revert, Settings Files and Quit</source>
        <translation>Défaire, Refaire, Revoir, Revenir, fichiers de réglages et Quitter</translation>
    </message>
    <message>
        <source>Undo, redo, review or revert your changes; save the settings to a file, or open a saved file or a backup; quit</source>
        <translation>Défaire, refaire ou revoir vos modifications, ou revenir aux réglages de l’altimètre&#xa0;; enregistrer les réglages dans un fichier, ou ouvrir un fichier enregistré ou une sauvegarde&#xa0;; quitter.</translation>
    </message>
</context>
<context>
    <name>BackupStore</name>
    <message>
        <source>Cannot save a backup in &quot;%1&quot;: the folder cannot be made.</source>
        <translation>Impossible d’enregistrer une sauvegarde dans «&#xa0;%1&#xa0;»&#xa0;: le dossier ne peut pas être créé.</translation>
    </message>
    <message>
        <source>Cannot save a backup: the settings carry no time of saving.</source>
        <translation>Impossible d’enregistrer une sauvegarde&#xa0;: les réglages ne portent pas d’heure d’enregistrement.</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2.</source>
        <translation>Impossible d’enregistrer «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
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
        <translation>%1, %2, tonalité %3, volume %4</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message>
        <source>Metric Units: %1 → %2</source>
        <translation>Unités métriques&#xa0;: %1 → %2</translation>
    </message>
    <message>
        <source>Climb Beeps: %1 → %2</source>
        <translation>Bips en montée&#xa0;: %1 → %2</translation>
    </message>
    <message>
        <source>Hard Deck Speed: %1 → %2</source>
        <translation>Vitesse hard deck&#xa0;: %1 → %2</translation>
    </message>
    <message>
        <source>duration %1 → %2</source>
        <translation>durée %1 → %2</translation>
    </message>
    <message>
        <source>tone %1 → %2</source>
        <translation>tonalité %1 → %2</translation>
    </message>
    <message>
        <source>volume %1 → %2</source>
        <translation>volume %1 → %2</translation>
    </message>
    <message>
        <source>Alarm at %1 changed: %2</source>
        <translation>Alarme à %1 modifiée&#xa0;: %2</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the changed fields of one alarm</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Alarm added: %1</source>
        <translation>Alarme ajoutée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Alarm removed: %1</source>
        <translation>Alarme supprimée&#xa0;: %1</translation>
    </message>
    <message>
        <source>switched on</source>
        <translation>activée</translation>
    </message>
    <message>
        <source>switched off</source>
        <translation>désactivée</translation>
    </message>
    <message>
        <source>Metric Units: %1</source>
        <translation>Unités métriques&#xa0;: %1</translation>
    </message>
    <message>
        <source>Climb Beeps: %1</source>
        <translation>Bips en montée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Hard Deck Speed: %1</source>
        <translation>Vitesse hard deck&#xa0;: %1</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarme %1</translation>
    </message>
    <message>
        <source>No alarm</source>
        <comment>the side of a change where an alarm is missing</comment>
        <translation>Aucune alarme</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Reads, edits and uploads the settings of a Corvane audible altimeter plugged in by USB.</source>
        <translation>Lit, modifie et envoie les réglages d’un altimètre sonore Corvane branché en USB.</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Affiche cette aide.</translation>
    </message>
    <message>
        <source>Load the serial library libserialport from &lt;path&gt;: a file, a folder holding it, or a library name. Takes the place of LIBSERIALPORT_PATH, with the same rules.</source>
        <translation>Charge la bibliothèque série libserialport depuis &lt;path&gt;&#xa0;: un fichier, un dossier qui la contient ou un nom de bibliothèque. Remplace LIBSERIALPORT_PATH, selon les mêmes règles.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>path</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Utilisation&#xa0;: %1 [options]</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Try --help.</source>
        <translation>Essayez --help.</translation>
    </message>
    <message>
        <source>The window needs a desktop session, and none was found (DISPLAY and WAYLAND_DISPLAY are not set). The commands list, read, write and test work without one: see corvane-classic --help.</source>
        <translation>La fenêtre a besoin d’une session de bureau, et aucune n’a été trouvée (DISPLAY et WAYLAND_DISPLAY ne sont pas définies). Les commandes list, read, write et test fonctionnent sans&#xa0;: voir corvane-classic --help.</translation>
    </message>
</context>
<context>
    <name>ConnectErrorDialog</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Device not found or connection failed</source>
        <translation>Appareil introuvable ou échec de la connexion</translation>
    </message>
</context>
<context>
    <name>ConnectScreen</name>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Find the altimeter on the serial ports and read its settings</source>
        <translation>Chercher l’altimètre sur les ports série et lire ses réglages</translation>
    </message>
    <message>
        <source>Connecting reads the altimeter&apos;s settings again and shows them instead of your changes.</source>
        <translation>La connexion relit les réglages de l’altimètre et les affiche à la place de vos modifications.</translation>
    </message>
    <message>
        <source>Connect Anyway</source>
        <translation>Connecter quand même</translation>
    </message>
    <message>
        <source>Looking for the altimeter…</source>
        <translation>Recherche de l’altimètre…</translation>
    </message>
    <message>
        <source>The serial ports cannot be listed right now. Press Connect to find out why.</source>
        <translation>Impossible de lister les ports série pour l’instant. Appuyez sur «&#xa0;Connecter&#xa0;» pour savoir pourquoi.</translation>
    </message>
    <message>
        <source>Plug your altimeter in by USB.</source>
        <translation>Branchez votre altimètre en USB.</translation>
    </message>
    <message>
        <source>Altimeter found on %1.</source>
        <translation>Altimètre trouvé sur %1.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop waiting for the altimeter and close its port</source>
        <translation>Arrêter d’attendre l’altimètre et fermer son port</translation>
    </message>
    <message>
        <source>Cancelling the upload…</source>
        <translation>Annulation de l’envoi…</translation>
    </message>
    <message>
        <source>The upload from the alarm page is still under way.</source>
        <translation>L’envoi lancé depuis la page des alarmes est toujours en cours.</translation>
    </message>
    <message>
        <source>Cancelling the test tone…</source>
        <translation>Annulation de la tonalité de test…</translation>
    </message>
    <message>
        <source>The test tone from the alarm page is still under way.</source>
        <translation>La tonalité de test lancée depuis la page des alarmes est toujours en cours.</translation>
    </message>
    <message>
        <source>Connect follows once it has ended.</source>
        <translation>La connexion suivra une fois l’opération terminée.</translation>
    </message>
    <message>
        <source>Wait for it to end, or cancel it.</source>
        <translation>Attendez la fin de l’opération, ou annulez-la.</translation>
    </message>
    <message>
        <source>Still looking through the serial ports…</source>
        <translation>Examen des ports série toujours en cours…</translation>
    </message>
    <message>
        <source>The alarm page is still reading the altimeter.</source>
        <translation>La page des alarmes lit encore l’altimètre.</translation>
    </message>
    <message>
        <source>Upload Your Changes Before Connecting?</source>
        <translation>Envoyer vos modifications avant la connexion&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>%n altimeters found, on %1. Connect reads the first one that answers.</source>
        <translation>
            <numerusform>%n altimètre trouvé, sur %1. «&#xa0;Connecter&#xa0;» lit le premier qui répond.</numerusform>
            <numerusform>%n altimètres trouvés, sur %1. «&#xa0;Connecter&#xa0;» lit le premier qui répond.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CustomAboutDialog</name>
    <message>
        <source>About the app</source>
        <translation>À propos de l’application</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version&#xa0;: %1</translation>
    </message>
    <message>
        <source>© 2026 Corvane Instruments. All rights reserved.</source>
        <translation>© 2026 Corvane Instruments. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Corvane Classic Desktop is a configuration tool for Corvane audible altimeters.</source>
        <translation>Corvane Classic Desktop est un outil de configuration pour les altimètres sonores Corvane.</translation>
    </message>
</context>
<context>
    <name>HeadlessCommand</name>
    <message>
        <source>The serial library could not be loaded: %1</source>
        <translation>La bibliothèque série n’a pas pu être chargée&#xa0;: %1</translation>
    </message>
    <message>
        <source>The serial ports could not be listed: %1 (error %2).</source>
        <translation>Impossible de lister les ports série&#xa0;: %1 (erreur %2).</translation>
    </message>
    <message>
        <source>No altimeter is plugged in. Plug it in by USB and try again.</source>
        <translation>Aucun altimètre n’est branché. Branchez-le en USB et réessayez.</translation>
    </message>
    <message>
        <source>Altimeter on %1</source>
        <translation>Altimètre sur %1</translation>
    </message>
    <message>
        <source>Saved the settings of the altimeter on %1 to &quot;%2&quot;.</source>
        <translation>Réglages de l’altimètre sur %1 enregistrés dans «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>The altimeter on %1 already holds these settings: nothing was uploaded.</source>
        <translation>L’altimètre sur %1 contient déjà ces réglages&#xa0;: rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>Changes for the altimeter on %1 (serial number %2):</source>
        <translation>Modifications pour l’altimètre sur %1 (numéro de série %2)&#xa0;:</translation>
    </message>
    <message>
        <source>Dry run: nothing was uploaded.</source>
        <translation>Simulation&#xa0;: rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>Nothing was uploaded: there is no terminal to ask on. Add --yes to upload without asking.</source>
        <translation>Rien n’a été envoyé&#xa0;: aucun terminal ne permet de poser la question. Ajoutez --yes pour envoyer sans confirmation.</translation>
    </message>
    <message>
        <source>Upload these changes? [y/N] </source>
        <translation>Envoyer ces modifications&#xa0;? [o/N] </translation>
    </message>
    <message>
        <source>y</source>
        <comment>the short answer that agrees to the upload</comment>
        <translation>o</translation>
    </message>
    <message>
        <source>Nothing was uploaded.</source>
        <translation>Rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>What the altimeter held is backed up in &quot;%1&quot;.</source>
        <translation>Ce que contenait l’altimètre est sauvegardé dans «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>No backup was made: %1</source>
        <translation>Aucune sauvegarde n’a été faite&#xa0;: %1</translation>
    </message>
    <message>
        <source>Uploading to the altimeter on %1…</source>
        <translation>Envoi à l’altimètre sur %1…</translation>
    </message>
    <message>
        <source>The altimeter on %1 confirmed the new settings.</source>
        <translation>L’altimètre sur %1 a confirmé les nouveaux réglages.</translation>
    </message>
    <message>
        <source>The test tone went to the altimeter on %1.</source>
        <translation>La tonalité de test a été envoyée à l’altimètre sur %1.</translation>
    </message>
    <message>
        <source>The altimeter on %1 did not keep the new settings: its answer failed the authenticity check.</source>
        <translation>L’altimètre sur %1 n’a pas conservé les nouveaux réglages&#xa0;: sa réponse a échoué au contrôle d’authenticité.</translation>
    </message>
    <message>
        <source>The altimeter on %1 did not keep the new settings. It holds otherwise:</source>
        <translation>L’altimètre sur %1 n’a pas conservé les nouveaux réglages. Il contient à la place&#xa0;:</translation>
    </message>
    <message>
        <source>The settings were sent, but the altimeter on %1 gave no answer that shows whether it kept them. Read it again before you jump.</source>
        <translation>Les réglages ont été envoyés, mais l’altimètre sur %1 n’a donné aucune réponse montrant s’il les a conservés. Relisez-le avant de sauter.</translation>
    </message>
    <message>
        <source>The altimeter on %1 did not take the command: %2 (error %3).</source>
        <translation>L’altimètre sur %1 n’a pas accepté la commande&#xa0;: %2 (erreur %3).</translation>
    </message>
    <message>
        <source>The altimeter on %1 could not be reached again: nothing was sent.</source>
        <translation>L’altimètre sur %1 n’a pas pu être joint de nouveau&#xa0;: rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>Looking for the altimeter…</source>
        <translation>Recherche de l’altimètre…</translation>
    </message>
    <message>
        <source>There is no port %1. &quot;corvane-classic list&quot; shows the altimeters plugged in.</source>
        <translation>Il n’y a pas de port %1. «&#xa0;corvane-classic list&#xa0;» affiche les altimètres branchés.</translation>
    </message>
    <message>
        <source>The port %1 is not an altimeter: its USB manufacturer is not &quot;ZELK&quot;.</source>
        <translation>Le port %1 n’est pas un altimètre&#xa0;: son fabricant USB n’est pas «&#xa0;ZELK&#xa0;».</translation>
    </message>
    <message>
        <source>No altimeter answered. Unplug it, plug it in again and try again.</source>
        <translation>Aucun altimètre n’a répondu. Débranchez-le, rebranchez-le et réessayez.</translation>
    </message>
    <message>
        <source>This computer does not let you use the port %1: see &quot;man corvane-classic&quot;.</source>
        <translation>Cet ordinateur ne vous permet pas d’utiliser le port %1&#xa0;: consultez «&#xa0;man corvane-classic&#xa0;».</translation>
    </message>
    <message>
        <source>Another program is using the port %1: close it and try again.</source>
        <translation>Un autre programme utilise le port %1&#xa0;: fermez-le et réessayez.</translation>
    </message>
    <message>
        <source>The altimeter on %1 is in use by another program.</source>
        <translation>L’altimètre sur %1 est utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>Nothing was sent. Close that program, then try again.</source>
        <translation>Rien n’a été envoyé. Fermez ce programme, puis réessayez.</translation>
    </message>
    <message>
        <source>The time limit ran out (--timeout %1).</source>
        <translation>Le délai est écoulé (--timeout %1).</translation>
    </message>
    <message>
        <source>Stopped by Ctrl+C.</source>
        <translation>Arrêté par Ctrl+C.</translation>
    </message>
    <message>
        <source>Stopped by the signal %1.</source>
        <translation>Arrêté par le signal %1.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Arrêté.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port is closed. Nothing was uploaded.</source>
        <translation>Le port de l’altimètre est fermé. Rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port is closed. No test tone was sent.</source>
        <translation>Le port de l’altimètre est fermé. Aucune tonalité de test n’a été envoyée.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port is closed. Nothing was saved.</source>
        <translation>Le port de l’altimètre est fermé. Rien n’a été enregistré.</translation>
    </message>
    <message>
        <source>Standard output could not be written: %1.</source>
        <translation>La sortie standard n’a pas pu être écrite&#xa0;: %1.</translation>
    </message>
    <message numerus="yes">
        <source>The altimeter&apos;s port is closed. %1 of the %n bytes of the upload had been sent: the altimeter may hold its old settings, the new ones or part of them. Read it again before you jump.</source>
        <translation>
            <numerusform>Le port de l’altimètre est fermé. %1 sur %n octet de l’envoi était parti&#xa0;: l’altimètre peut contenir ses anciens réglages, les nouveaux ou une partie d’entre eux. Relisez-le avant de sauter.</numerusform>
            <numerusform>Le port de l’altimètre est fermé. %1 des %n octets de l’envoi étaient partis&#xa0;: l’altimètre peut contenir ses anciens réglages, les nouveaux ou une partie d’entre eux. Relisez-le avant de sauter.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HeadlessRequest</name>
    <message>
        <source>test needs %1.</source>
        <translation>test exige %1.</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3, not &quot;%4&quot;.</source>
        <translation>%1 doit être un nombre entier de %2 à %3, et non «&#xa0;%4&#xa0;».</translation>
    </message>
    <message>
        <source>Name a command: list, read, write or test.</source>
        <translation>Indiquez une commande&#xa0;: list, read, write ou test.</translation>
    </message>
    <message>
        <source>write needs the settings file to upload.</source>
        <translation>write exige le fichier de réglages à envoyer.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>%1 does not take --%2.</source>
        <translation>%1 n’accepte pas --%2.</translation>
    </message>
    <message>
        <source>--timeout must be a number of seconds above 0 and at most %1, not &quot;%2&quot;.</source>
        <translation>--timeout doit être un nombre de secondes supérieur à 0 et d’au plus %1, pas «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>--quiet and --verbose cannot go together.</source>
        <translation>--quiet et --verbose ne peuvent pas aller ensemble.</translation>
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
        <translation>Commandes (sans fenêtre&#xa0;; elles fonctionnent sans affichage graphique)&#xa0;:
  list                          Les altimètres branchés, trouvés sans ouvrir aucun port.
  read [--port NAME] [--output FILE]
                                Lit les réglages de l’altimètre vers FILE ou la sortie standard,
                                tels que les écrit «&#xa0;Enregistrer les réglages...&#xa0;».
  write FILE [--port NAME] [--dry-run] [--yes]
                                Montre en quoi FILE diffère de l’altimètre, demande confirmation,
                                sauvegarde le contenu de l’altimètre, envoie les options et alarmes
                                de FILE et vérifie que l’altimètre les a gardées. --dry-run s’arrête
                                aux différences&#xa0;; --yes envoie sans demander, ce qu’un script exige.
  test --tone N --duration MS --volume N [--port NAME]
                                Joue une tonalité sur l’altimètre&#xa0;: tonalité 0 à 7,
                                durée 1 à 10000 ms, volume 0 à 255.
  --port NAME                   Seulement l’altimètre sur le port NAME.
  --json                        Un objet JSON sur la sortie standard au lieu de phrases, erreurs
                                comprises&#xa0;; «&#xa0;schema&#xa0;» en donne la version.
  --timeout SECONDS             Abandonne après SECONDS secondes (30 par défaut)&#xa0;: le port est
                                fermé et la commande dit ce qu’elle avait envoyé.
  -q, --quiet                   Seulement la sortie et les erreurs.
  --verbose                     En plus, la progression et le nombre d’octets de la liaison, sur
                                la sortie d’erreur.
  -o -                          La sortie standard, comme sans --output.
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
        <translation>Code de retour d’une commande&#xa0;:
  0  terminé&#xa0;; pour write, l’altimètre a confirmé les nouveaux réglages, ou n’en avait pas besoin
  1  mauvaise utilisation, ou write sans terminal pour poser la question et sans --yes
  2  aucun altimètre (aucun, ou aucun qui réponde comme tel), ou la liaison avec lui a échoué
  3  le fichier de réglages a été refusé, ou n’a pas pu être écrit
  4  l’envoi n’a pas été confirmé, ou l’altimètre ne l’a pas gardé
  5  la question avant l’envoi n’a pas reçu la réponse oui
  Ctrl+C, SIGTERM ou SIGHUP ferment le port, disent ce qui s’était passé et terminent la commande
  par ce signal&#xa0;: un shell voit 128 plus le numéro du signal (130 pour Ctrl+C).
</translation>
    </message>
    <message>
        <source>There is no command &apos;%1&apos;. Name a command: list, read, write or test.</source>
        <translation>La commande «&#xa0;%1&#xa0;» n’existe pas. Indiquez une commande&#xa0;: list, read, write ou test.</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>New</source>
        <translation>Nouvelle</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Mise à niveau</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop waiting for the altimeter and close its port</source>
        <translation>Arrêter d’attendre l’altimètre et fermer son port</translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Uploading, then checking that the altimeter kept the settings…</source>
        <translation>Envoi, puis vérification que l’altimètre a conservé les réglages…</translation>
    </message>
    <message>
        <source>Review what Upload will change on the altimeter</source>
        <translation>Voir ce que «&#xa0;Envoyer&#xa0;» va changer dans l’altimètre</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Défaire</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refaire</translation>
    </message>
    <message>
        <source>Review Changes…</source>
        <translation>Revoir les modifications…</translation>
    </message>
    <message>
        <source>Revert to the Altimeter&apos;s Settings</source>
        <translation>Revenir aux réglages de l’altimètre</translation>
    </message>
    <message>
        <source>Undone: %1.</source>
        <translation>Défait&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Redone: %1.</source>
        <translation>Refait&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The altimeter does not have this yet: press Upload to send it.</source>
        <translation>L’altimètre n’a pas encore ce changement&#xa0;: appuyez sur «&#xa0;Envoyer&#xa0;» pour le lui transmettre.</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Ouvrir %1</translation>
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
        <translation>Unités métriques désactivées</translation>
    </message>
    <message>
        <source>Metric Units On</source>
        <translation>Unités métriques activées</translation>
    </message>
    <message>
        <source>Climb Beeps Off</source>
        <translation>Bips en montée désactivés</translation>
    </message>
    <message>
        <source>Climb Beeps On</source>
        <translation>Bips en montée activés</translation>
    </message>
    <message>
        <source>Hard Deck Speed High</source>
        <translation>Vitesse hard deck haute</translation>
    </message>
    <message>
        <source>Hard Deck Speed Low</source>
        <translation>Vitesse hard deck basse</translation>
    </message>
    <message>
        <source>Delete Alarm %1</source>
        <translation>Supprimer l’alarme %1</translation>
    </message>
    <message>
        <source>New Alarm %1</source>
        <translation>Nouvelle alarme %1</translation>
    </message>
    <message>
        <source>Edit Alarm %1</source>
        <translation>Modifier l’alarme %1</translation>
    </message>
    <message>
        <source>The altimeter is busy. Press Upload again once it is done.</source>
        <translation>L’altimètre est occupé. Appuyez de nouveau sur «&#xa0;Envoyer&#xa0;» dès qu’il aura terminé.</translation>
    </message>
    <message>
        <source>Read the Altimeter Again</source>
        <translation>Relire l’altimètre</translation>
    </message>
    <message>
        <source>Ask the altimeter what it holds now; the screen stays as it is</source>
        <translation>Demander à l’altimètre ce qu’il contient maintenant&#xa0;; l’écran reste tel quel</translation>
    </message>
    <message>
        <source>The test tone has not reached the altimeter yet. Cancel stops sending it and closes the altimeter&apos;s port.</source>
        <translation>La tonalité de test n’a pas encore atteint l’altimètre. «&#xa0;Annuler&#xa0;» arrête son envoi et ferme le port de l’altimètre.</translation>
    </message>
    <message>
        <source>Stop sending the test tone and close the altimeter&apos;s port</source>
        <translation>Arrêter l’envoi de la tonalité de test et fermer le port de l’altimètre</translation>
    </message>
    <message>
        <source>Reading what the altimeter holds…</source>
        <translation>Lecture de l’altimètre…</translation>
    </message>
    <message>
        <source>The screen matches the altimeter again.</source>
        <translation>L’écran correspond de nouveau à l’altimètre.</translation>
    </message>
    <message>
        <source>Opened %1: its settings are on screen.</source>
        <translation>%1 ouvert&#xa0;: ses réglages sont à l’écran.</translation>
    </message>
    <message>
        <source>Opened %1: the altimeter already holds these settings.</source>
        <translation>%1 ouvert&#xa0;: l’altimètre contient déjà ces réglages.</translation>
    </message>
    <message>
        <source>Opened %1: its settings are on screen. Press Upload to send them to the altimeter.</source>
        <translation>%1 ouvert&#xa0;: ses réglages sont à l’écran. Appuyez sur «&#xa0;Envoyer&#xa0;» pour les transmettre à l’altimètre.</translation>
    </message>
    <message>
        <source>The altimeter is busy. Press Read the Altimeter Again once it is done.</source>
        <translation>L’altimètre est occupé. Appuyez sur «&#xa0;Relire l’altimètre&#xa0;» dès qu’il aura terminé.</translation>
    </message>
    <message>
        <source>Settings saved to %1</source>
        <translation>Réglages enregistrés dans %1</translation>
    </message>
    <message>
        <source>A test tone is still being sent to the altimeter. Press Upload again once it has ended.</source>
        <translation>Une tonalité de test est encore en cours d’envoi à l’altimètre. Appuyez de nouveau sur «&#xa0;Envoyer&#xa0;» une fois terminé.</translation>
    </message>
    <message>
        <source>The altimeter was read: it holds what the screen shows.</source>
        <translation>L’altimètre a été relu&#xa0;: il contient ce que montre l’écran.</translation>
    </message>
    <message>
        <source>The altimeter was read: the marks show what it does not hold yet. The screen is as you left it.</source>
        <translation>L’altimètre a été relu&#xa0;: les marques indiquent ce qu’il ne contient pas encore. L’écran est tel que vous l’avez laissé.</translation>
    </message>
    <message>
        <source>The altimeter could not be read: it is unplugged. Plug it in again, then read it again.</source>
        <translation>Impossible de lire l’altimètre&#xa0;: il est débranché. Rebranchez-le, puis relisez-le.</translation>
    </message>
    <message>
        <source>The altimeter could not be read. Check that it is switched on and plugged in, then read it again.</source>
        <translation>Impossible de lire l’altimètre. Vérifiez qu’il est allumé et branché, puis relisez-le.</translation>
    </message>
    <message>
        <source>The altimeter may hold your new settings, its old ones or part of them: upload again, or read the altimeter again, before you jump.</source>
        <translation>L’altimètre contient peut-être vos nouveaux réglages, les anciens ou une partie d’entre eux&#xa0;: envoyez-les de nouveau ou relisez l’altimètre avant de sauter.</translation>
    </message>
    <message>
        <source>Edit the selected alarm (%1 in the list)</source>
        <translation>Modifier l’alarme sélectionnée (%1 dans la liste)</translation>
    </message>
    <message>
        <source>Alarm page of altimeter %1</source>
        <translation>Page des alarmes de l’altimètre %1</translation>
    </message>
    <message>
        <source>Alarm page</source>
        <translation>Page des alarmes</translation>
    </message>
    <message>
        <source>Add an alarm (%1)</source>
        <translation>Ajouter une alarme (%1)</translation>
    </message>
    <message>
        <source>Delete the selected alarm (%1 in the list)</source>
        <translation>Supprimer l’alarme sélectionnée (%1 dans la liste)</translation>
    </message>
    <message numerus="yes">
        <source>%n changes not on the altimeter yet</source>
        <translation>
            <numerusform>%n modification pas encore dans l’altimètre</numerusform>
            <numerusform>%n modifications pas encore dans l’altimètre</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The altimeter holds at most %n alarms.</source>
        <translation>
            <numerusform>L’altimètre contient au plus %n alarme.</numerusform>
            <numerusform>L’altimètre contient au plus %n alarmes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sending the test tone…</source>
        <translation>Envoi de la tonalité de test…</translation>
    </message>
</context>
<context>
    <name>LinkTrouble</name>
    <message>
        <source>press Connect</source>
        <translation>appuyez sur «&#xa0;Connecter&#xa0;»</translation>
    </message>
    <message>
        <source>go back and press Connect</source>
        <translation>revenez en arrière et appuyez sur «&#xa0;Connecter&#xa0;»</translation>
    </message>
    <message>
        <source>Or add yourself to the &quot;dialout&quot; group, then log out and back in:
    sudo usermod -aG dialout $USER</source>
        <translation>Ou ajoutez-vous au groupe «&#xa0;dialout&#xa0;», puis déconnectez-vous et reconnectez-vous&#xa0;:
    sudo usermod -aG dialout $USER</translation>
    </message>
    <message>
        <source>Unplug the altimeter and plug it in again, then %1; if that does not help, log out and back in. %2</source>
        <translation>Débranchez puis rebranchez l’altimètre, puis %1&#xa0;; si cela ne suffit pas, déconnectez-vous et reconnectez-vous. %2</translation>
    </message>
    <message>
        <source>Install the altimeter&apos;s access rule with these commands, then unplug the altimeter, plug it in again and %1:
    sudo install -m 644 %2 /etc/udev/rules.d/
    sudo udevadm control --reload-rules
%3</source>
        <translation>Installez la règle d’accès de l’altimètre avec ces commandes, puis débranchez et rebranchez l’altimètre et %1&#xa0;:
    sudo install -m 644 %2 /etc/udev/rules.d/
    sudo udevadm control --reload-rules
%3</translation>
    </message>
    <message>
        <source>Install the corvane-classic package, which gives you the altimeter&apos;s port, then unplug the altimeter, plug it in again and %1. %2</source>
        <translation>Installez le paquet corvane-classic, qui vous donne accès au port de l’altimètre, puis débranchez et rebranchez l’altimètre et %1. %2</translation>
    </message>
    <message>
        <source>Ask your administrator for access to the altimeter&apos;s port.</source>
        <translation>Demandez à votre administrateur l’accès au port de l’altimètre.</translation>
    </message>
    <message>
        <source>Corvane Classic could not load libserialport, the library it reaches the altimeter through.</source>
        <translation>Corvane Classic n’a pas pu charger libserialport, la bibliothèque par laquelle il atteint l’altimètre.</translation>
    </message>
    <message>
        <source>Install it, then press Connect again:
    sudo apt install libserialport0</source>
        <translation>Installez-la, puis appuyez de nouveau sur «&#xa0;Connecter&#xa0;»&#xa0;:
    sudo apt install libserialport0</translation>
    </message>
    <message>
        <source>This computer does not let you use the altimeter&apos;s port.</source>
        <translation>Cet ordinateur ne vous permet pas d’utiliser le port de l’altimètre.</translation>
    </message>
    <message>
        <source>press Connect again</source>
        <translation>appuyez de nouveau sur «&#xa0;Connecter&#xa0;»</translation>
    </message>
    <message>
        <source>press Upload again</source>
        <translation>appuyez de nouveau sur «&#xa0;Envoyer&#xa0;»</translation>
    </message>
    <message>
        <source>press Test again</source>
        <translation>appuyez de nouveau sur «&#xa0;Tester&#xa0;»</translation>
    </message>
    <message>
        <source>go back and press Connect to see what the altimeter holds</source>
        <translation>revenez en arrière et appuyez sur «&#xa0;Connecter&#xa0;» pour voir ce que contient l’altimètre</translation>
    </message>
    <message>
        <source>Another program is using the altimeter&apos;s port.</source>
        <translation>Un autre programme utilise le port de l’altimètre.</translation>
    </message>
    <message>
        <source>Close that program (a serial terminal, for example), then %1.</source>
        <translation>Fermez ce programme (un terminal série, par exemple), puis %1.</translation>
    </message>
    <message>
        <source>The altimeter was unplugged while Corvane Classic was connecting to it.</source>
        <translation>L’altimètre a été débranché pendant que Corvane Classic s’y connectait.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Connect.</source>
        <translation>Rebranchez-le, puis appuyez sur «&#xa0;Connecter&#xa0;».</translation>
    </message>
    <message>
        <source>The altimeter was unplugged.</source>
        <translation>L’altimètre a été débranché.</translation>
    </message>
    <message>
        <source>The altimeter was unplugged before it confirmed the upload.</source>
        <translation>L’altimètre a été débranché avant de confirmer l’envoi.</translation>
    </message>
    <message>
        <source>The altimeter answered, but its answer failed the authenticity check.</source>
        <translation>L’altimètre a répondu, mais sa réponse a échoué au contrôle d’authenticité.</translation>
    </message>
    <message>
        <source>Press Connect again. If it fails again, the altimeter and Corvane Classic use different device keys: contact Corvane support.</source>
        <translation>Appuyez de nouveau sur «&#xa0;Connecter&#xa0;». Si cela échoue encore, l’altimètre et Corvane Classic utilisent des clés d’appareil différentes&#xa0;: contactez le support Corvane.</translation>
    </message>
    <message>
        <source>The altimeter did not answer.</source>
        <translation>L’altimètre n’a pas répondu.</translation>
    </message>
    <message>
        <source>Check that it is switched on and plugged in, then press Connect again.</source>
        <translation>Vérifiez qu’il est allumé et branché, puis appuyez de nouveau sur «&#xa0;Connecter&#xa0;».</translation>
    </message>
    <message>
        <source>The altimeter&apos;s answer was cut short.</source>
        <translation>La réponse de l’altimètre a été tronquée.</translation>
    </message>
    <message>
        <source>Corvane Classic could not talk to the altimeter through its port.</source>
        <translation>Corvane Classic n’a pas pu dialoguer avec l’altimètre par son port.</translation>
    </message>
    <message>
        <source>Switch the altimeter off and on, then press Connect again.</source>
        <translation>Éteignez puis rallumez l’altimètre, puis appuyez de nouveau sur «&#xa0;Connecter&#xa0;».</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port did not take the settings.</source>
        <translation>Le port de l’altimètre n’a pas accepté les réglages.</translation>
    </message>
    <message>
        <source>Press Upload to try again.</source>
        <translation>Appuyez sur «&#xa0;Envoyer&#xa0;» pour réessayer.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port did not take the test command.</source>
        <translation>Le port de l’altimètre n’a pas accepté la commande de test.</translation>
    </message>
    <message>
        <source>Press Test to try again.</source>
        <translation>Appuyez sur «&#xa0;Tester&#xa0;» pour réessayer.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s port failed while Corvane Classic checked the upload.</source>
        <translation>Le port de l’altimètre a cessé de répondre pendant que Corvane Classic vérifiait l’envoi.</translation>
    </message>
    <message>
        <source>To check what it holds, press Read the Altimeter Again.</source>
        <translation>Pour vérifier ce qu’il contient, appuyez sur «&#xa0;Relire l’altimètre&#xa0;».</translation>
    </message>
    <message>
        <source>Corvane Classic could not look through this computer&apos;s serial ports.</source>
        <translation>Corvane Classic n’a pas pu parcourir les ports série de cet ordinateur.</translation>
    </message>
    <message>
        <source>Press Connect again.</source>
        <translation>Appuyez de nouveau sur «&#xa0;Connecter&#xa0;».</translation>
    </message>
    <message>
        <source>Corvane Classic found no altimeter.</source>
        <translation>Corvane Classic n’a trouvé aucun altimètre.</translation>
    </message>
    <message>
        <source>Check that it is switched on and plugged in by its USB cable, then press Connect again.</source>
        <translation>Vérifiez qu’il est allumé et branché par son câble USB, puis appuyez de nouveau sur «&#xa0;Connecter&#xa0;».</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>%1 (error %2)</source>
        <translation>%1 (erreur %2)</translation>
    </message>
    <message>
        <source>Port %1: </source>
        <translation>Port %1&#xa0;: </translation>
    </message>
    <message>
        <source>The serial library libserialport could not be loaded.</source>
        <translation>La bibliothèque série libserialport n’a pas pu être chargée.</translation>
    </message>
    <message>
        <source>LIBSERIALPORT_PATH, or --serial-library on the command line, names the library&apos;s file or its folder; unset, the installed libserialport0 is used.</source>
        <translation>LIBSERIALPORT_PATH, ou --serial-library sur la ligne de commande, désigne le fichier de la bibliothèque ou son dossier&#xa0;; sans eux, la libserialport0 installée est utilisée.</translation>
    </message>
    <message>
        <source>The reply&apos;s MAC does not match the device key (CORVANE_DEVICE_KEY, or the built-in key when it is not set).</source>
        <translation>Le MAC de la réponse ne correspond pas à la clé de l’appareil (CORVANE_DEVICE_KEY ou, si elle n’est pas définie, la clé intégrée).</translation>
    </message>
    <message>
        <source>The port was no longer listed afterwards.</source>
        <translation>Le port n’était plus listé ensuite.</translation>
    </message>
    <message>
        <source>The udev rule %1 is installed.</source>
        <translation>La règle udev %1 est installée.</translation>
    </message>
    <message>
        <source>The udev rule %1 is not installed.</source>
        <translation>La règle udev %1 n’est pas installée.</translation>
    </message>
    <message>
        <source>No serial port was found.</source>
        <translation>Aucun port série n’a été trouvé.</translation>
    </message>
    <message>
        <source>Serial ports found:</source>
        <translation>Ports série trouvés&#xa0;:</translation>
    </message>
    <message>
        <source>None of the serial ports found is the altimeter:</source>
        <translation>Aucun des ports série trouvés n’est l’altimètre&#xa0;:</translation>
    </message>
    <message>
        <source>    %1: USB manufacturer &quot;%2&quot;, the altimeter&apos;s</source>
        <translation>    %1&#xa0;: fabricant USB «&#xa0;%2&#xa0;», celui de l’altimètre</translation>
    </message>
    <message>
        <source>    %1: USB manufacturer &quot;%2&quot;</source>
        <translation>    %1&#xa0;: fabricant USB «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>    %1: no USB manufacturer</source>
        <translation>    %1&#xa0;: pas de fabricant USB</translation>
    </message>
    <message>
        <source>Plug it in again, then press Upload: the port is opened afresh. Your settings stay on screen.</source>
        <translation>Rebranchez-le, puis appuyez sur «&#xa0;Envoyer&#xa0;»&#xa0;: le port est rouvert. Vos réglages restent affichés.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Test: the port is opened afresh.</source>
        <translation>Rebranchez-le, puis appuyez sur «&#xa0;Tester&#xa0;»&#xa0;: le port est rouvert.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Upload to send your settings again and check them.</source>
        <translation>Rebranchez-le, puis appuyez sur «&#xa0;Envoyer&#xa0;» pour envoyer de nouveau vos réglages et les vérifier.</translation>
    </message>
    <message>
        <source>The altimeter on %1 is in use by another program.</source>
        <translation>L’altimètre sur %1 est utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>Close that program (another Corvane Classic, or a script running corvane-classic), then %1.</source>
        <translation>Fermez ce programme (un autre Corvane Classic, ou un script qui lance corvane-classic), puis %1.</translation>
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
        <translation>L’alarme en cours de modification n’a pas été enregistrée.</translation>
    </message>
    <message>
        <source>If you quit now, what you entered in the alarm editor is lost.</source>
        <translation>Si vous quittez maintenant, ce que vous avez saisi pour l’alarme est perdu.</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Quitter sans enregistrer</translation>
    </message>
    <message>
        <source>Quit Without Uploading</source>
        <translation>Quitter sans envoyer</translation>
    </message>
    <message>
        <source>Leave Without Uploading</source>
        <translation>Quitter la page sans envoyer</translation>
    </message>
    <message>
        <source>Wait for it to end, or cancel it and quit: a cancelled upload may leave the altimeter with the new settings, its old ones, or part of a frame.</source>
        <translation>Attendez la fin de l’opération, ou annulez-la et quittez&#xa0;: après un envoi annulé, l’altimètre peut contenir les nouveaux réglages, les anciens ou une partie d’une trame.</translation>
    </message>
    <message>
        <source>Cancel the Upload and Quit</source>
        <translation>Annuler l’envoi et quitter</translation>
    </message>
    <message>
        <source>Cancel the Test and Quit</source>
        <translation>Annuler le test et quitter</translation>
    </message>
    <message>
        <source>An upload is under way: the altimeter has not yet confirmed the settings.</source>
        <translation>Un envoi est en cours&#xa0;: l’altimètre n’a pas encore confirmé les réglages.</translation>
    </message>
    <message>
        <source>A test tone is under way.</source>
        <translation>Une tonalité de test est en cours.</translation>
    </message>
    <message>
        <source>Wait for it to end, or cancel it and go back: a cancelled upload may leave the altimeter with the new settings, its old ones, or part of a frame.</source>
        <translation>Attendez la fin de l’opération, ou annulez-la et revenez en arrière&#xa0;: après un envoi annulé, l’altimètre peut contenir les nouveaux réglages, les anciens ou une partie d’une trame.</translation>
    </message>
    <message>
        <source>Cancel the Upload and Go Back</source>
        <translation>Annuler l’envoi et revenir</translation>
    </message>
    <message>
        <source>Cancel the Test and Go Back</source>
        <translation>Annuler le test et revenir</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Quit Without Saving the Alarm?</source>
        <translation>Quitter sans enregistrer l’alarme&#xa0;?</translation>
    </message>
    <message>
        <source>Wait for the Upload?</source>
        <translation>Attendre la fin de l’envoi&#xa0;?</translation>
    </message>
    <message>
        <source>Wait for the Test Tone?</source>
        <translation>Attendre la fin de la tonalité de test&#xa0;?</translation>
    </message>
    <message>
        <source>The last upload was not confirmed: the altimeter may hold your changes, its earlier settings, or part of them.</source>
        <translation>Le dernier envoi n’a pas été confirmé&#xa0;: l’altimètre peut contenir vos modifications, ses réglages précédents, ou une partie d’entre eux.</translation>
    </message>
    <message>
        <source>Upload Your Changes Before Quitting?</source>
        <translation>Envoyer vos modifications avant de quitter&#xa0;?</translation>
    </message>
    <message>
        <source>If you quit now, the altimeter keeps its present settings and alarms.</source>
        <translation>Si vous quittez maintenant, l’altimètre conserve ses réglages et alarmes actuels.</translation>
    </message>
    <message>
        <source>Upload Your Changes Before Going Back?</source>
        <translation>Envoyer vos modifications avant de revenir en arrière&#xa0;?</translation>
    </message>
    <message>
        <source>If you go back now, the next Connect shows what the altimeter holds in place of your changes.</source>
        <translation>Si vous revenez en arrière maintenant, la prochaine connexion affichera ce que contient l’altimètre à la place de vos modifications.</translation>
    </message>
</context>
<context>
    <name>OutcomeWording</name>
    <message>
        <source>Serial Number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <source>Firmware ID</source>
        <translation>ID du firmware</translation>
    </message>
    <message>
        <source>Jump Count</source>
        <translation>Nombre de sauts</translation>
    </message>
    <message>
        <source>%1: sent %2; the altimeter holds %3</source>
        <translation>%1&#xa0;: envoyé %2&#xa0;; l’altimètre contient %3</translation>
    </message>
    <message>
        <source>Port %1: </source>
        <translation>Port %1&#xa0;: </translation>
    </message>
    <message>
        <source>Nothing was uploaded: no altimeter is connected. Go back and press Connect.</source>
        <translation>Rien n’a été envoyé&#xa0;: aucun altimètre n’est connecté. Revenez en arrière et appuyez sur «&#xa0;Connecter&#xa0;».</translation>
    </message>
    <message>
        <source>No test tone was sent: no altimeter is connected. Go back and press Connect.</source>
        <translation>Aucune tonalité de test n’a été envoyée&#xa0;: aucun altimètre n’est connecté. Revenez en arrière et appuyez sur «&#xa0;Connecter&#xa0;».</translation>
    </message>
    <message>
        <source>The upload failed.</source>
        <translation>L’envoi a échoué.</translation>
    </message>
    <message>
        <source>The test tone could not be sent.</source>
        <translation>La tonalité de test n’a pas pu être envoyée.</translation>
    </message>
    <message>
        <source>The upload was sent.</source>
        <translation>Les réglages ont été envoyés.</translation>
    </message>
    <message>
        <source>Test tone sent to the altimeter.</source>
        <translation>Tonalité de test envoyée à l’altimètre.</translation>
    </message>
    <message>
        <source>Upload checked: the settings are on the altimeter.</source>
        <translation>Envoi vérifié&#xa0;: les réglages sont dans l’altimètre.</translation>
    </message>
    <message>
        <source>To check what it holds, press Read the Altimeter Again.</source>
        <translation>Pour vérifier ce qu’il contient, appuyez sur «&#xa0;Relire l’altimètre&#xa0;».</translation>
    </message>
    <message>
        <source>The upload was sent, but the altimeter did not answer, so it is not confirmed.</source>
        <translation>Les réglages ont été envoyés, mais l’altimètre n’a pas répondu&#xa0;: l’envoi n’est donc pas confirmé.</translation>
    </message>
    <message>
        <source>The upload was sent, but it is not confirmed.</source>
        <translation>Les réglages ont été envoyés, mais l’envoi n’est pas confirmé.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s answer was cut short.</source>
        <translation>La réponse de l’altimètre a été tronquée.</translation>
    </message>
    <message>
        <source>The upload was cancelled, and the altimeter&apos;s port is closed. The altimeter may hold the new settings, its old ones, or part of a frame.</source>
        <translation>L’envoi a été annulé et le port de l’altimètre est fermé. L’altimètre peut contenir les nouveaux réglages, les anciens ou une partie d’une trame.</translation>
    </message>
    <message>
        <source>Press Upload to send your settings again: it opens the port afresh. Your settings stay on screen.</source>
        <translation>Appuyez sur «&#xa0;Envoyer&#xa0;» pour envoyer de nouveau vos réglages&#xa0;: le port est alors rouvert. Vos réglages restent affichés.</translation>
    </message>
    <message>
        <source>The test tone was cancelled, and the altimeter&apos;s port is closed. The next Test or Upload opens it afresh.</source>
        <translation>La tonalité de test a été annulée et le port de l’altimètre est fermé. Le prochain «&#xa0;Tester&#xa0;» ou «&#xa0;Envoyer&#xa0;» le rouvre.</translation>
    </message>
    <message>
        <source>Nothing was uploaded: the altimeter is unplugged.</source>
        <translation>Rien n’a été envoyé&#xa0;: l’altimètre est débranché.</translation>
    </message>
    <message>
        <source>No test tone was sent: the altimeter is unplugged.</source>
        <translation>Aucune tonalité de test n’a été envoyée&#xa0;: l’altimètre est débranché.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Upload; your settings stay on screen.</source>
        <translation>Rebranchez-le, puis appuyez sur «&#xa0;Envoyer&#xa0;»&#xa0;; vos réglages restent affichés.</translation>
    </message>
    <message>
        <source>Plug it in again, then press Test.</source>
        <translation>Rebranchez-le, puis appuyez sur «&#xa0;Tester&#xa0;».</translation>
    </message>
    <message>
        <source>Nothing was uploaded: the altimeter did not answer when its port was opened again.</source>
        <translation>Rien n’a été envoyé&#xa0;: l’altimètre n’a pas répondu quand son port a été rouvert.</translation>
    </message>
    <message>
        <source>No test tone was sent: the altimeter did not answer when its port was opened again.</source>
        <translation>Aucune tonalité de test n’a été envoyée&#xa0;: l’altimètre n’a pas répondu quand son port a été rouvert.</translation>
    </message>
    <message>
        <source>Check that it is switched on and plugged in, then press %1 again.</source>
        <translation>Vérifiez qu’il est allumé et branché, puis appuyez de nouveau sur «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Nothing was uploaded: the altimeter plugged in is another one, serial number %1.</source>
        <translation>Rien n’a été envoyé&#xa0;: l’altimètre branché est un autre, numéro de série %1.</translation>
    </message>
    <message>
        <source>No test tone was sent: the altimeter plugged in is another one, serial number %1.</source>
        <translation>Aucune tonalité de test n’a été envoyée&#xa0;: l’altimètre branché est un autre, numéro de série %1.</translation>
    </message>
    <message>
        <source>Plug in the altimeter this page shows, or go back and press Connect to read the one plugged in.</source>
        <translation>Branchez l’altimètre affiché sur cette page, ou revenez en arrière et appuyez sur «&#xa0;Connecter&#xa0;» pour lire celui qui est branché.</translation>
    </message>
    <message>
        <source>The altimeter did not keep the settings.</source>
        <translation>L’altimètre n’a pas conservé les réglages.</translation>
    </message>
    <message>
        <source>Its answer failed the authenticity check.</source>
        <translation>Sa réponse a échoué au contrôle d’authenticité.</translation>
    </message>
    <message>
        <source>What the altimeter holds differs from what was sent:</source>
        <translation>Ce que contient l’altimètre diffère de ce qui a été envoyé&#xa0;:</translation>
    </message>
    <message>
        <source>Your settings are still on screen: press Upload to try again.</source>
        <translation>Vos réglages sont toujours affichés&#xa0;: appuyez sur «&#xa0;Envoyer&#xa0;» pour réessayer.</translation>
    </message>
    <message>
        <source>no answer to the settings request after the upload.</source>
        <translation>pas de réponse à la demande de réglages après l’envoi.</translation>
    </message>
    <message>
        <source>The answer&apos;s MAC does not match the device key (CORVANE_DEVICE_KEY, or the built-in key when it is not set).</source>
        <translation>Le MAC de la réponse ne correspond pas à la clé de l’appareil (CORVANE_DEVICE_KEY ou, si elle n’est pas définie, la clé intégrée).</translation>
    </message>
    <message>
        <source>Nothing was uploaded.</source>
        <translation>Rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>No test tone was sent.</source>
        <translation>Aucune tonalité de test n’a été envoyée.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more differences</source>
        <translation>
            <numerusform>et %n autre différence</numerusform>
            <numerusform>et %n autres différences</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Hide Details...</source>
        <translation>Masquer les détails...</translation>
    </message>
    <message>
        <source>Show Details...</source>
        <translation>Montrer les détails...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Your changes have not been uploaded to the altimeter.</source>
        <translation>Vos modifications n’ont pas été envoyées à l’altimètre.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Attendre</translation>
    </message>
    <message>
        <source>Your changes may not be on the altimeter.</source>
        <translation>Vos modifications ne sont peut-être pas sur l’altimètre.</translation>
    </message>
</context>
<context>
    <name>ReviewChangesDialog</name>
    <message>
        <source>Review Changes</source>
        <translation>Revoir les modifications</translation>
    </message>
    <message>
        <source>The altimeter holds what the alarm page shows.</source>
        <translation>L’altimètre contient ce qu’affiche la page des alarmes.</translation>
    </message>
    <message>
        <source>Upload changes these settings on the altimeter:</source>
        <translation>«&#xa0;Envoyer&#xa0;» modifie ces réglages dans l’altimètre&#xa0;:</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Modifications</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>On the altimeter</source>
        <translation>Dans l’altimètre</translation>
    </message>
    <message>
        <source>After Upload</source>
        <translation>Après l’envoi</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>meters</source>
        <translation>mètres</translation>
    </message>
    <message>
        <source>milliseconds</source>
        <translation>millisecondes</translation>
    </message>
    <message>
        <source>alarm %1: </source>
        <translation>alarme %1&#xa0;: </translation>
    </message>
    <message>
        <source>%1 must be between %2, not %3</source>
        <translation>%1 doit être compris entre %2, et non %3</translation>
    </message>
    <message>
        <source>%1 must be 8 hexadecimal digits</source>
        <translation>%1 doit comporter 8 chiffres hexadécimaux</translation>
    </message>
    <message>
        <source>%1 must be a date and time</source>
        <translation>%1 doit être une date et une heure</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 manque</translation>
    </message>
    <message>
        <source>%1 must be an object</source>
        <translation>%1 doit être un objet</translation>
    </message>
    <message>
        <source>%1 must be true or false</source>
        <translation>%1 doit valoir true ou false</translation>
    </message>
    <message>
        <source>%1 must be a whole number</source>
        <translation>%1 doit être un nombre entier</translation>
    </message>
    <message>
        <source>%1 must be a text such as &quot;1.0&quot;</source>
        <translation>%1 doit être un texte tel que «&#xa0;1.0&#xa0;»</translation>
    </message>
    <message>
        <source>it was saved by a newer version of Corvane Classic (file format %1)</source>
        <translation>il a été enregistré par une version plus récente de Corvane Classic (format de fichier %1)</translation>
    </message>
    <message>
        <source>its file format %1 is not one this version of Corvane Classic reads</source>
        <translation>son format de fichier %1 n’est pas lu par cette version de Corvane Classic</translation>
    </message>
    <message>
        <source>it is not JSON (%1 at character %2)</source>
        <translation>ce n’est pas du JSON (%1 au caractère %2)</translation>
    </message>
    <message>
        <source>it is not a Corvane Classic settings file</source>
        <translation>ce n’est pas un fichier de réglages Corvane Classic</translation>
    </message>
    <message>
        <source>%1 must be a list</source>
        <translation>%1 doit être une liste</translation>
    </message>
    <message>
        <source>alarm %1 must be an object</source>
        <translation>l’alarme %1 doit être un objet</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2.</source>
        <translation>Impossible d’enregistrer «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation>Impossible d’ouvrir «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>it is a device or a pipe, not a file</source>
        <translation>c’est un périphérique ou un tube, pas un fichier</translation>
    </message>
    <message>
        <source>Cannot write the settings: %1.</source>
        <translation>Impossible d’écrire les réglages&#xa0;: %1.</translation>
    </message>
    <message numerus="yes">
        <source>there are %n alarms; the altimeter takes at most %1</source>
        <translation>
            <numerusform>il y a %n alarme&#xa0;; l’altimètre en accepte au plus %1</numerusform>
            <numerusform>il y a %n alarmes&#xa0;; l’altimètre en accepte au plus %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsFileActions</name>
    <message>
        <source>Save Settings…</source>
        <translation>Enregistrer les réglages…</translation>
    </message>
    <message>
        <source>Open Settings…</source>
        <translation>Ouvrir des réglages…</translation>
    </message>
    <message>
        <source>Save the settings on screen to a file</source>
        <translation>Enregistrer dans un fichier les réglages affichés</translation>
    </message>
    <message>
        <source>Put the settings of a saved file or a backup on screen</source>
        <translation>Afficher les réglages d’un fichier enregistré ou d’une sauvegarde</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Enregistrer les réglages</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Ouvrir des réglages</translation>
    </message>
    <message>
        <source>Corvane Classic settings (*.json)</source>
        <translation>Réglages Corvane Classic (*.json)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Settings Not Saved</source>
        <translation>Réglages non enregistrés</translation>
    </message>
    <message>
        <source>A file that was there before is left as it was.</source>
        <translation>Un fichier qui existait déjà reste tel qu’il était.</translation>
    </message>
    <message>
        <source>Settings Not Opened</source>
        <translation>Réglages non ouverts</translation>
    </message>
    <message>
        <source>Nothing on the alarm page has changed.</source>
        <translation>Rien n’a changé dans la page des alarmes.</translation>
    </message>
    <message>
        <source>If you open &quot;%1&quot;, its settings take the place of your changes on screen.</source>
        <translation>Si vous ouvrez «&#xa0;%1&#xa0;», ses réglages remplacent vos modifications à l’écran.</translation>
    </message>
    <message>
        <source>Open Anyway</source>
        <translation>Ouvrir quand même</translation>
    </message>
    <message>
        <source>Upload Your Changes Before Opening the File?</source>
        <translation>Envoyer vos modifications avant d’ouvrir le fichier&#xa0;?</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>Metric Units: </source>
        <translation>Unités métriques&#xa0;: </translation>
    </message>
    <message>
        <source>Climb Beeps: </source>
        <translation>Bips en montée&#xa0;: </translation>
    </message>
    <message>
        <source>Hard Deck Speed: </source>
        <translation>Vitesse hard deck&#xa0;: </translation>
    </message>
    <message>
        <source>Metric Units</source>
        <translation>Unités métriques</translation>
    </message>
    <message>
        <source>Climb Beeps</source>
        <translation>Bips en montée</translation>
    </message>
    <message>
        <source>Hard Deck Speed</source>
        <translation>Vitesse hard deck</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>On: altitudes in metres. Off: in feet. Upload sends the choice to the altimeter.</source>
        <translation>Activé&#xa0;: altitudes en mètres. Désactivé&#xa0;: en pieds. «&#xa0;Envoyer&#xa0;» transmet ce choix à l’altimètre.</translation>
    </message>
    <message>
        <source>Whether the altimeter sounds its climb beeps. Upload sends the choice to the altimeter.</source>
        <translation>Active ou désactive les bips en montée de l’altimètre. «&#xa0;Envoyer&#xa0;» transmet ce choix à l’altimètre.</translation>
    </message>
    <message>
        <source>The altimeter&apos;s hard deck speed setting, Low or High. Upload sends the choice to the altimeter.</source>
        <translation>Règle la vitesse hard deck de l’altimètre sur Basse ou Haute. «&#xa0;Envoyer&#xa0;» transmet ce choix à l’altimètre.</translation>
    </message>
    <message>
        <source>Changed, not on the altimeter yet</source>
        <translation>Modification pas encore dans l’altimètre</translation>
    </message>
    <message>
        <source>Serial Number: </source>
        <translation>Numéro de série&#xa0;: </translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Firmware ID: </source>
        <translation>ID du firmware&#xa0;: </translation>
    </message>
    <message>
        <source>Jump Count: </source>
        <translation>Nombre de sauts&#xa0;: </translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Status message</source>
        <translation>Message d’état</translation>
    </message>
    <message>
        <source>Working with the altimeter</source>
        <translation>Échange avec l’altimètre en cours</translation>
    </message>
</context>
<context>
    <name>UpgradeDialog</name>
    <message>
        <source>Upgrade to Wireless</source>
        <translation>Passer au sans-fil</translation>
    </message>
    <message>
        <source>The Corvane wireless altimeter</source>
        <translation>L’altimètre sans fil Corvane</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visiter le site web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No web browser could be opened here. The page&apos;s address, to copy: %1</source>
        <translation>Aucun navigateur web n’a pu être ouvert ici. L’adresse de la page, à copier&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>UploadStatus</name>
    <message>
        <source>The altimeter was unplugged. Plug it in again, then press Upload or Test: your settings stay on screen, and Save Settings… keeps them in a file.</source>
        <translation>L’altimètre a été débranché. Rebranchez-le, puis appuyez sur «&#xa0;Envoyer&#xa0;» ou «&#xa0;Tester&#xa0;»&#xa0;: vos réglages restent affichés, et «&#xa0;Enregistrer les réglages…&#xa0;» les conserve dans un fichier.</translation>
    </message>
    <message>
        <source>The altimeter is plugged in again. Upload and Test reach it again; your settings stay on screen.</source>
        <translation>L’altimètre est rebranché. «&#xa0;Envoyer&#xa0;» et «&#xa0;Tester&#xa0;» l’atteignent de nouveau&#xa0;; vos réglages restent affichés.</translation>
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
        <translation>Corvane Classic ne peut pas démarrer.</translation>
    </message>
</context>
</TS>
