#!/usr/bin/env bash
# Checks that a Windows program stands on its own and starts on every 64-bit Windows from 7 SP1 to
# 11: an x86-64 GUI-subsystem program whose import table names only DLLs and functions that
# Windows 7 SP1 has, carrying its icon (under the name Qt looks for) and version
# information. A function the loader cannot find stops the program before it starts ("entry point
# not found"); what a newer Windows adds, Qt looks up at run time instead.
#
#     check-exe.sh PROGRAM.exe VERSION
set -euo pipefail
# objdump speaks the locale's language; its field names are read below.
export LC_ALL=C
exe=$1
version=$2
fail() { echo "check-exe.sh: $(basename "$exe"): $*" >&2; exit 1; }

headers=$(x86_64-w64-mingw32-objdump -p "$exe")

grep -qE 'file format pei-x86-64$' <<<"$headers" ||
    fail "not an x86-64 program: $(grep -m1 'file format' <<<"$headers")"
grep -qE '^Magic[[:space:]]+020b' <<<"$headers" || fail "not a PE32+ program"
grep -qE '^Subsystem[[:space:]]+0+2[[:space:]]' <<<"$headers" ||
    fail "not a GUI-subsystem program: $(grep '^Subsystem' <<<"$headers")"

# The DLLs of Windows 7 SP1 itself. Anything else (Qt, libjpeg, the C++ runtime, libwinpthread)
# would have to be shipped beside the program; shcore.dll and the API sets named l1-2-0 or later
# (api-ms-win-core-synch-l1-2-0: WaitOnAddress) and the winrt sets came with Windows 8 and later.
windows7_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|dwmapi|uxtheme|winmm|ws2_32|version|netapi32|userenv|shlwapi|wtsapi32|authz|winspool\.drv|setupapi|crypt32|bcrypt|mpr|msvcrt|d3d9|opengl32|iphlpapi|secur32|psapi|api-ms-win-core-(console|datetime|debug|delayload|errorhandling|fibers|file|handle|heap|interlocked|io|libraryloader|localization|localregistry|memory|misc|namedpipe|processenvironment|processthreads|profile|rtlsupport|string|synch|sysinfo|threadpool|util|xstate)-l1-1-0)(\.dll)?$'

# Functions of those DLLs that Windows 8, 8.1 or 10 added, among them those that Qt 6, the C++
# runtime or the Windows SDK's newer defaults use.
windows8_functions=(
    # user32: per-monitor DPI (8.1, 10)
    SetProcessDpiAwarenessContext GetDpiForWindow GetDpiForSystem GetSystemMetricsForDpi
    SystemParametersInfoForDpi AdjustWindowRectExForDpi EnableNonClientDpiScaling
    GetWindowDpiAwarenessContext GetThreadDpiAwarenessContext SetThreadDpiAwarenessContext
    AreDpiAwarenessContextsEqual GetAwarenessFromDpiAwarenessContext IsValidDpiAwarenessContext
    GetDpiFromDpiAwarenessContext GetSystemDpiForProcess SetThreadDpiHostingBehavior
    SetDialogDpiChangeBehavior GetDpiForShellUIComponent LogicalToPhysicalPointForPerMonitorDPI
    PhysicalToLogicalPointForPerMonitorDPI
    # user32: pointer input (8)
    GetPointerType GetPointerInfo GetPointerFrameInfo GetPointerPenInfo GetPointerTouchInfo
    GetPointerFrameTouchInfo GetPointerFramePenInfo GetPointerDeviceRects GetPointerDevices
    GetPointerDevice GetPointerCursorId GetPointerInfoHistory GetPointerInputTransform
    GetRawPointerDeviceData EnableMouseInPointer IsMouseInPointerEnabled SkipPointerFrameMessages
    RegisterPointerDeviceNotifications InitializeTouchInjection InjectTouchInput
    RegisterTouchHitTestingWindow EvaluateProximityToRect GetCurrentInputMessageSource GetCIMSSM
    IsImmersiveProcess GetDisplayAutoRotationPreferences SetDisplayAutoRotationPreferences
    GetAutoRotationState
    # shcore (8.1)
    SetProcessDpiAwareness GetProcessDpiAwareness GetDpiForMonitor GetScaleFactorForMonitor
    # kernel32 (8, 8.1, 10)
    WaitOnAddress WakeByAddressSingle WakeByAddressAll GetSystemTimePreciseAsFileTime CreateFile2
    CopyFile2 GetCurrentThreadStackLimits SetThreadInformation GetThreadInformation
    GetProcessInformation SetProcessInformation PrefetchVirtualMemory GetFirmwareType
    CreateFileMappingFromApp MapViewOfFileFromApp GetOverlappedResultEx
    InitializeSynchronizationBarrier EnterSynchronizationBarrier DeleteSynchronizationBarrier
    GetCurrentPackageFullName GetCurrentPackageId GetCurrentPackageFamilyName GetPackagePath
    GetPackageFamilyName GetCurrentPackagePath SetProcessMitigationPolicy
    GetProcessMitigationPolicy DiscardVirtualMemory OfferVirtualMemory ReclaimVirtualMemory
    GetThreadDescription SetThreadDescription VirtualAlloc2 MapViewOfFile3
    QueryInterruptTime QueryInterruptTimePrecise QueryUnbiasedInterruptTimePrecise
    GetSystemCpuSetInformation SetProcessDefaultCpuSets SetThreadSelectedCpuSets
    # Not in Windows 7 SP1 without a later update (KB2533623)
    SetDefaultDllDirectories AddDllDirectory RemoveDllDirectory
    # dxgi (8, 8.1)
    CreateDXGIFactory2 DXGIGetDebugInterface1
    # combase / WinRT (8)
    RoInitialize RoUninitialize RoGetActivationFactory RoActivateInstance WindowsCreateString
    WindowsDeleteString WindowsGetStringRawBuffer WindowsCreateStringReference
    # advapi32 (8)
    EventSetInformation
)

# DLL!function for every import, by name.
imports=$(awk '
    /^[[:space:]]*DLL Name: / { dll = tolower($3); print dll "!"; next }
    /^[[:space:]]*vma:/ { next }
    dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print dll "!" $3; next }
    dll != "" && NF == 0 { dll = "" }
' <<<"$headers" | sort -u)
dlls=$(sed -n 's/!$//p' <<<"$imports")
[ -n "$dlls" ] || fail "no import table found"
foreign=$(grep -vE "$windows7_dlls" <<<"$dlls" || true)
[ -z "$foreign" ] || fail "imports DLLs that Windows 7 SP1 does not have: $(echo $foreign)"
functions=$(grep -v '!$' <<<"$imports" | cut -d'!' -f2)
[ "$(wc -l <<<"$functions")" -gt 50 ] || fail "found only $(wc -l <<<"$functions") imported functions"
newer=$(grep -xFf <(printf '%s\n' "${windows8_functions[@]}") <<<"$functions" || true)
[ -z "$newer" ] || fail "imports functions that Windows 7 SP1 lacks: $(echo $newer)"

# Resources: the icon group (type 14) named IDI_ICON1, the name Qt gives its windows' icon by,
# and the version block (type 16) with this version.
resources=$(sed -n '/The .rsrc Resource Directory/,$p' <<<"$headers")
types=$(sed -nE 's/^[0-9a-f]+   Entry: ID: (0x[0-9a-f]+),.*/\1/p' <<<"$resources")
grep -qx '0x00000e' <<<"$types" || fail "no icon among the resources"
grep -qE 'Entry: name: .*IDI_ICON1' <<<"$resources" || fail "no icon named IDI_ICON1"
grep -qx '0x000010' <<<"$types" || fail "no version information among the resources"
strings -el "$exe" | grep -qx 'FileVersion' || fail "no version information"
strings -el "$exe" | grep -qx "$version" || fail "the version information does not say $version"

echo "check-exe.sh: $(basename "$exe"): x86-64 GUI program; $(wc -l <<<"$functions") imported" \
    "functions, none newer than Windows 7 SP1, from $(echo $dlls)"
