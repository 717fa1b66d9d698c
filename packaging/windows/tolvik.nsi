; The Tolvik installer: per user, without administrator rights. The program writes user.ini and its
; outputs into its own folder, so it lives where its user may write, %LOCALAPPDATA%\Programs\Tolvik;
; the shortcut, the uninstall entry and the installer's own setting are the user's (HKCU).
;
; makensis -DVERSION=1.1.0.17 -DLISTS=<folder with files.nsh and uninstall.nsh> -DOUTFILE=<setup.exe>
;   files.nsh and uninstall.nsh list the program folder's files (cmake/TolvikInstallerLists.cmake):
;   the uninstaller removes exactly those, so user.ini and every output left in the folder stay.
; Silent: setup.exe /S [/D=folder]; uninstall.exe /S.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!ifndef VERSION | LISTS | OUTFILE
  !error "VERSION, LISTS and OUTFILE are required"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvik"
!define SETTINGS_KEY "Software\Tolvik"

Name "Tolvik"
Caption "Tolvik ${VERSION} セットアップ"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tolvik"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "InstallDir"
VIProductVersion "${VERSION}"
!pragma warning disable 9100  ; the version information names no copyright holder
VIAddVersionKey /LANG=1041 "ProductName" "Tolvik"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "Tolvik セットアップ"

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define MUI_FINISHPAGE_RUN "$INSTDIR\tolvik.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; A running program holds its folder's files open and the session's mutex "TolvikMutex".
!macro RefuseWhileRunning
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "TolvikMutex") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_ICONEXCLAMATION|MB_OK "Tolvik が起動しています。終了してからもう一度実行してください。" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
!macroend

Function .onInit
  !insertmacro RefuseWhileRunning
FunctionEnd

Function un.onInit
  !insertmacro RefuseWhileRunning
FunctionEnd

Section "Tolvik"
  SetShellVarContext current
  ; An earlier version's files go first (its own uninstaller, run in place), so that none of them is
  ; left beside the new ones; user.ini and the outputs stay, as with every uninstall.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  ${EndIf}

  !include "${LISTS}/files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Tolvik.lnk" "$INSTDIR\tolvik.exe"

  WriteRegStr HKCU "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tolvik"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tolvik.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !include "${LISTS}/uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"  ; only when nothing of the user's is left in it
  Delete "$SMPROGRAMS\Tolvik.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
