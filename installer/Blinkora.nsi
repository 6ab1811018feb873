; Per-user installer of Blinkora: no administrator rights, the program and a
; Start-menu shortcut, and if the user wants, its start at the user's sign-in
; through the user's own Run entry.
; The build writes the version into its copy of this script
; (build/<preset>/installer/Blinkora.nsi) and puts beside it Switches.nsh,
; made from the table of switches (store/switches.toml); ./package compiles:
;   makensis -DARCH=x64|x86 -DEXE=path/to/Blinkora.exe -DOUTFILE=setup.exe Blinkora.nsi
; With -DSIGN=path/to/installer/sign the installer and the uninstaller it
; carries are signed as makensis writes them; without it nothing runs.
; The x64 installer is itself 64-bit and installs the 64-bit exe; the x86 one
; installs the 32-bit exe and runs on any Windows.
; Pages of check boxes offer the switches, as many pages as Switches.nsh
; makes; a silent install takes them as options:
;   setup.exe /S /QuietFullScreen=1 /SuspendMinutes=30 /StartAtSignIn=1
; An option given as 0 turns its switch off; one not given is left as it is.

!if "${ARCH}" == "x64"
  Target amd64-unicode
!else if "${ARCH}" == "x86"
  Target x86-unicode
!else
  !error "ARCH must be x64 or x86"
!endif

!define VERSION "@PROJECT_VERSION@"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Blinkora"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\Quillmere\Blinkora"

!include LogicLib.nsh
!include nsDialogs.nsh
!include FileFunc.nsh

Name "Blinkora"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Blinkora"
SetCompressor /SOLID lzma

!ifdef SIGN
  ; The uninstaller is signed before it goes into the installer, which
  ; writes it out unchanged.
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Blinkora"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Blinkora ${VERSION} (${ARCH}) setup"
VIAddVersionKey "CompanyName" "Quillmere"
VIAddVersionKey "LegalCopyright" "Quillmere"

; The switches' rows and their pages, each declared by SWITCH_PAGE.
!include "Switches.nsh"

!macro SWITCH_PAGE PAGE
  PageEx custom
    !if ${SWITCH_PAGE_COUNT} == 1
      Caption ": Options"
    !else
      Caption ": Options (${PAGE} of ${SWITCH_PAGE_COUNT})"
    !endif
    PageCallbacks SwitchesPage${PAGE} SwitchesPageLeave${PAGE}
  PageExEnd
!macroend

Page directory
PageEx custom
  Caption ": Start at Sign-in"
  PageCallbacks SignInPage SignInPageLeave
PageExEnd
!insertmacro SWITCH_PAGES SWITCH_PAGE
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; --- A running Blinkora ---
; Its hidden application window carries the title as caption. It is asked to
; end as at a log-off, so it saves its settings; ending it otherwise would
; lose what it holds in memory.
; WM_QUERYENDSESSION and WM_ENDSESSION come from WinMessages.nsh.
!define ENDSESSION_CLOSEAPP 0x1
!define SYNCHRONIZE 0x00100000
!define WAIT_OBJECT_0 0
!define END_TIMEOUT_MS 10000

Var WasRunning

!macro END_RUNNING_COPY un
; Ends the running copy, if any, and waits until its process has gone; sets
; $WasRunning. If it will not end, the user may quit it and retry, or cancel.
Function ${un}EndRunningCopy
  StrCpy $WasRunning 0
  retry:
  FindWindow $0 "TApplication" "Blinkora"
  ${If} $0 = 0
    Return
  ${EndIf}
  StrCpy $WasRunning 1
  DetailPrint "Ending the running Blinkora"
  System::Call "user32::GetWindowThreadProcessId(p r0, *i .r1)"
  System::Call "kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2"
  SendMessage $0 ${WM_QUERYENDSESSION} 0 ${ENDSESSION_CLOSEAPP} /TIMEOUT=${END_TIMEOUT_MS}
  SendMessage $0 ${WM_ENDSESSION} 1 ${ENDSESSION_CLOSEAPP} /TIMEOUT=${END_TIMEOUT_MS}
  System::Call "kernel32::WaitForSingleObject(p r2, i ${END_TIMEOUT_MS}) i .r3"
  System::Call "kernel32::CloseHandle(p r2)"
  ${If} $3 <> ${WAIT_OBJECT_0}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Blinkora is still running. Quit it from its tray menu, then choose Retry." \
      /SD IDCANCEL IDRETRY retry
    Abort "Blinkora is still running."
  ${EndIf}
FunctionEnd
!macroend
!insertmacro END_RUNNING_COPY ""
!insertmacro END_RUNNING_COPY "un."

; --- The switches ---
; Values in the user's settings key that Blinkora reads at start and never
; writes. Each $Want_<name> holds what the install does with its value:
; "" leaves it as it is, 0 deletes it, any other number is written;
; $Offer_<name> is the number a ticked box writes. Only the install section
; writes, so Cancel changes nothing.
; Each SWITCH_ macro is inserted for every switch (!insertmacro SWITCHES),
; or for those of a page (SWITCHES_ON_PAGE_<P>), with NAME LEAST MOST
; DEFAULT BOX TOP TEXT WHAT: its option takes 0 (off) or a number from LEAST
; to MOST (on/off: 1), a ticked box writes DEFAULT unless the user's own
; number is one of those, BOX is the switch whose box sets it (its own
; name, or the one before it whose box sets several, such as the working
; hours' three), TOP places its own box on its page, TEXT is that box's
; caption and WHAT tells a wrong option what the switch takes.
!define STD_ERROR_HANDLE -12

!macro SWITCH_VARS NAME LEAST MOST DEFAULT BOX TOP TEXT WHAT
  Var Want_${NAME}
  !if "${BOX}" == "${NAME}"
    Var Box_${NAME}
  !endif
  Var Offer_${NAME}
!macroend
!insertmacro SWITCHES SWITCH_VARS

; $0: an option's text; $1, $2: the least and the largest number it may give
; besides 0. Leaves in $0 the number in decimal, or "" if the text is not 0
; or one from $1 to $2. Digits only: NSIS would read "010" as octal and
; "0x10" as hexadecimal.
Function ParseSwitchNumber
  Push $3
  Push $4
  Push $5
  StrLen $3 $0
  ${If} $3 = 0
    StrCpy $0 ""
  ${EndIf}
  ${DoWhile} $3 > 0
    IntOp $3 $3 - 1
    StrCpy $4 $0 1 $3
    IntOp $5 $4 + 0
    ${If} "$5" != "$4"
      StrCpy $0 ""
      ${Break}
    ${EndIf}
  ${Loop}
  ${DoWhile} $0 != "0"
    StrCpy $4 $0 1
    ${If} $4 != "0"
      ${Break}
    ${EndIf}
    StrCpy $0 $0 "" 1
  ${Loop}
  StrLen $3 $0
  ${If} $3 > 4
  ${OrIf} $0 > $2
    StrCpy $0 ""
  ${ElseIf} $0 < $1
  ${AndIf} $0 != "0"
    StrCpy $0 ""
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
FunctionEnd

; $0: why the installer will not go on. Shown, or silently written to the
; standard error a script may have redirected; exit code 2, nothing written.
Function RefuseOptions
  MessageBox MB_OK|MB_ICONSTOP "$0" /SD IDOK
  ${If} ${Silent}
    System::Call "kernel32::GetStdHandle(i ${STD_ERROR_HANDLE}) p .r1"
    ${If} $1 P<> 0
    ${AndIf} $1 P<> -1
      StrCpy $0 "$0$\r$\n"
      StrLen $2 $0
      System::Call "kernel32::WriteFile(p r1, m r0, i r2, *i .r3, p 0)"
    ${EndIf}
  ${EndIf}
  SetErrorLevel 2
  Quit
FunctionEnd

; $R0: the command line's parameters.
!macro SWITCH_OPTION NAME LEAST MOST DEFAULT BOX TOP TEXT WHAT
  ClearErrors
  ${GetOptions} $R0 "/${NAME}=" $0
  ${IfNot} ${Errors}
    StrCpy $R1 $0
    StrCpy $1 ${LEAST}
    StrCpy $2 ${MOST}
    Call ParseSwitchNumber
    ${If} $0 == ""
      StrCpy $0 "/${NAME}=$R1 is not a valid option: ${NAME} takes ${WHAT}. Nothing was installed."
      Call RefuseOptions
    ${EndIf}
    StrCpy $Want_${NAME} $0
  ${EndIf}
!macroend

; A ticked box keeps the number its option gives, else the user's own
; number if the switch takes it (an on/off switch: 1).
!macro SWITCH_OFFER NAME LEAST MOST DEFAULT BOX TOP TEXT WHAT
  ${If} $Want_${NAME} != ""
  ${AndIf} $Want_${NAME} != "0"
    StrCpy $Offer_${NAME} $Want_${NAME}
  ${Else}
    ReadRegDWORD $Offer_${NAME} HKCU "${SETTINGS_KEY}" "${NAME}"
    ${If} $Offer_${NAME} < ${LEAST}
    ${OrIf} $Offer_${NAME} > ${MOST}
      StrCpy $Offer_${NAME} ${DEFAULT}
    ${EndIf}
  ${EndIf}
!macroend

; --- Starting at sign-in ---
; Not a switch of its own: ticked, it turns AutoStartPerUser and AutoStart
; on and writes the user's Run entry for the installed exe, as Blinkora's
; "Start when Windows starts" then does, and Blinkora's box shows it ticked.
; Cleared, the entry goes and AutoStart is cleared if it was there.
; $Want_StartAtSignIn: "" leaves all as it is, 0 or 1 as for a switch.
; $StartsAtSignIn: whether the entry was there; Blinkora writes it at once,
; whereas AutoStart only at its end.
Var Want_StartAtSignIn
Var Box_StartAtSignIn
Var StartsAtSignIn

Function .onInit
  ${GetParameters} $R0
  !insertmacro SWITCHES SWITCH_OPTION
  !insertmacro SWITCH_OPTION StartAtSignIn 1 1 1 StartAtSignIn 0u "" "1 (on) or 0 (off)"
  !insertmacro SWITCHES SWITCH_OFFER
  StrCpy $StartsAtSignIn 0
  ReadRegStr $0 HKCU "${RUN_KEY}" "Blinkora"
  ${If} $0 != ""
    StrCpy $StartsAtSignIn 1
  ${EndIf}
FunctionEnd

; The box starts from its option, else ticked on a first install and as
; found on a reinstall. Alone on its page, its access key is clear of the
; buttons' (Back, Next).
Function SignInPage
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 20u \
    "Blinkora can start by itself each time you sign in to Windows, with your own rights: no administrator is needed."
  Pop $0
  ${NSD_CreateCheckbox} 0 24u 100% 12u "St&art Blinkora when I sign in"
  Pop $Box_StartAtSignIn
  ${If} $Want_StartAtSignIn == ""
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "UninstallString"
    ${If} $0 == ""
      StrCpy $Want_StartAtSignIn 1
    ${Else}
      StrCpy $Want_StartAtSignIn $StartsAtSignIn
    ${EndIf}
  ${EndIf}
  ${If} $Want_StartAtSignIn = 1
    ${NSD_Check} $Box_StartAtSignIn
  ${EndIf}
  ${NSD_OnBack} SignInPageLeave
  nsDialogs::Show
FunctionEnd

; Ticked, the switch's own box on the pages after this one shows it on.
Function SignInPageLeave
  ${NSD_GetState} $Box_StartAtSignIn $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $Want_StartAtSignIn 1
    StrCpy $Want_AutoStartPerUser 1
  ${Else}
    StrCpy $Want_StartAtSignIn 0
  ${EndIf}
FunctionEnd

; A box starts from its option, else from the user's value (on when not 0).
; A switch that another's box sets has none.
!macro SWITCH_BOX NAME LEAST MOST DEFAULT BOX TOP TEXT WHAT
  !if "${BOX}" == "${NAME}"
    ${NSD_CreateCheckbox} 0 ${TOP} 100% 12u "${TEXT}"
    Pop $Box_${NAME}
    ${If} $Want_${NAME} == ""
      ReadRegDWORD $0 HKCU "${SETTINGS_KEY}" "${NAME}"
    ${Else}
      StrCpy $0 $Want_${NAME}
    ${EndIf}
    ${If} $0 <> 0
      ${NSD_Check} $Box_${NAME}
    ${EndIf}
  !endif
!macroend

; The page's boxes below the label (Switches.nsh places them); their
; access keys are clear of the buttons' (Back, Next, Install). Back keeps
; what is ticked, as Next does, for when the page shows again.
!macro SWITCH_PAGE_FUNCTIONS PAGE
Function SwitchesPage${PAGE}
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 20u \
    "Blinkora can also do these; tick the ones you want. Run Setup again to change them."
  Pop $0
  !insertmacro SWITCHES_ON_PAGE_${PAGE} SWITCH_BOX
  ${NSD_OnBack} SwitchesPageLeave${PAGE}
  nsDialogs::Show
FunctionEnd

Function SwitchesPageLeave${PAGE}
  !insertmacro SWITCHES_ON_PAGE_${PAGE} SWITCH_LEAVE
FunctionEnd
!macroend

!macro SWITCH_LEAVE NAME LEAST MOST DEFAULT BOX TOP TEXT WHAT
  ${NSD_GetState} $Box_${BOX} $0
  ${If} $0 <> ${BST_CHECKED}
    StrCpy $Want_${NAME} 0
  ${ElseIf} $Want_${NAME} == ""
  ${OrIf} $Want_${NAME} == "0"
    StrCpy $Want_${NAME} $Offer_${NAME}
  ${EndIf}
!macroend

!insertmacro SWITCH_PAGES SWITCH_PAGE_FUNCTIONS

!macro SWITCH_WRITE NAME LEAST MOST DEFAULT BOX TOP TEXT WHAT
  ${If} $Want_${NAME} == "0"
    DeleteRegValue HKCU "${SETTINGS_KEY}" "${NAME}"
  ${ElseIf} $Want_${NAME} != ""
    WriteRegDWORD HKCU "${SETTINGS_KEY}" "${NAME}" $Want_${NAME}
  ${EndIf}
!macroend

Section
  SetShellVarContext current
  Call EndRunningCopy
  SetOutPath "$INSTDIR"
  File "/oname=Blinkora.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Blinkora.lnk" "$INSTDIR\Blinkora.exe"

  ; The user's own entry in Apps & features.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Blinkora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quillmere"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Blinkora.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; After the running copy has ended: the new one reads them at its start.
  !insertmacro SWITCHES SWITCH_WRITE
  ; After the switches, so that AutoStartPerUser is on with the entry.
  ${If} $Want_StartAtSignIn == "1"
    WriteRegDWORD HKCU "${SETTINGS_KEY}" "AutoStartPerUser" 1
    WriteRegDWORD HKCU "${SETTINGS_KEY}" "AutoStart" 1
    WriteRegStr HKCU "${RUN_KEY}" "Blinkora" '"$INSTDIR\Blinkora.exe"'
  ${ElseIf} $Want_StartAtSignIn == "0"
    DeleteRegValue HKCU "${RUN_KEY}" "Blinkora"
    ${If} $StartsAtSignIn = 1
      WriteRegDWORD HKCU "${SETTINGS_KEY}" "AutoStart" 0
    ${EndIf}
  ${EndIf}

  ; An upgrade leaves the user with the program running, as before.
  ${If} $WasRunning = 1
    Exec '"$INSTDIR\Blinkora.exe"'
  ${EndIf}
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.EndRunningCopy
  Delete "$SMPROGRAMS\Blinkora.lnk"
  Delete "$INSTDIR\Blinkora.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; Written by the program's settings dialog; left alone where not writable.
  ; A 32-bit Blinkora wrote it in the 32-bit view (WOW6432Node) of 64-bit
  ; Windows, a 64-bit one in the other: either may have run from here. On
  ; 32-bit Windows both views are the one key.
  SetRegView 32
  DeleteRegValue HKLM "${RUN_KEY}" "Blinkora"
  SetRegView 64
  DeleteRegValue HKLM "${RUN_KEY}" "Blinkora"
  SetRegView default
  ; The user's own, from Setup or AutoStartPerUser; one key for both builds.
  DeleteRegValue HKCU "${RUN_KEY}" "Blinkora"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The user's settings (HKCU\Software\Quillmere\Blinkora) stay for a
  ; reinstall or a portable copy.
SectionEnd
