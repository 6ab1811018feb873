; Per-user installer of Blinkora: no administrator rights, the program and a
; Start-menu shortcut. Starting with Windows stays the program's own choice.
;   makensis -DARCH=x64|x86 -DEXE=path/to/Blinkora.exe -DOUTFILE=setup.exe Blinkora.nsi
; The x64 installer is itself 64-bit and installs the 64-bit exe; the x86 one
; installs the 32-bit exe and runs on any Windows.

!if "${ARCH}" == "x64"
  Target amd64-unicode
!else if "${ARCH}" == "x86"
  Target x86-unicode
!else
  !error "ARCH must be x64 or x86"
!endif

!define VERSION "1.2.0"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Blinkora"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "Blinkora"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Blinkora"
SetCompressor /SOLID lzma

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

Section
  SetShellVarContext current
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
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Blinkora.lnk"
  Delete "$INSTDIR\Blinkora.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; Written by the program's settings dialog; left alone where not writable.
  ; The uninstaller sees the registry view its own exe wrote in.
  DeleteRegValue HKLM "${RUN_KEY}" "Blinkora"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The user's settings (HKCU\Software\Quillmere\Blinkora) stay for a
  ; reinstall or a portable copy.
SectionEnd
