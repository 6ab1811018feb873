; Per-user installer of Blinkora: no administrator rights, the program and a
; Start-menu shortcut. Starting with Windows stays the program's own choice.
; The build writes the version into its copy of this script
; (build/<preset>/installer/Blinkora.nsi), which ./package compiles:
;   makensis -DARCH=x64|x86 -DEXE=path/to/Blinkora.exe -DOUTFILE=setup.exe Blinkora.nsi
; With -DSIGN=path/to/installer/sign the installer and the uninstaller it
; carries are signed as makensis writes them; without it nothing runs.
; The x64 installer is itself 64-bit and installs the 64-bit exe; the x86 one
; installs the 32-bit exe and runs on any Windows.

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

!include LogicLib.nsh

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

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; --- A running Blinkora ---
; Its hidden application window carries the title as caption. It is asked to
; end as at a log-off, so it saves its settings; ending it otherwise would
; lose what it holds in memory.
!define WM_QUERYENDSESSION 0x0011
!define WM_ENDSESSION 0x0016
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
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The user's settings (HKCU\Software\Quillmere\Blinkora) stay for a
  ; reinstall or a portable copy.
SectionEnd
