#!/usr/bin/env bash
# Checks that a Windows program stands on its own on every classroom computer, Windows 7 SP1 to 11,
# 32- and 64-bit: a 32-bit (i386) GUI-subsystem program whose import table names only DLLs and
# functions that Windows 7 SP1 has, carrying its icon and version information.
#
#     check-exe.sh PROGRAM.exe VERSION
#     check-exe.sh --imports-only PROGRAM.exe    only the machine type and the imports
#
# Wine cannot tell: it has the functions of newer Windows too. A function of newer Windows that a
# program wants (per-monitor DPI, say) is looked up at run time, never imported.
set -euo pipefail
# objdump speaks the locale's language; its field names are read below.
export LC_ALL=C
imports_only=0
if [ "$1" = --imports-only ]; then
    imports_only=1
    shift
fi
exe=$1
version=${2:-}
fail() { echo "check-exe.sh: $(basename "$exe"): $*" >&2; exit 1; }

headers=$(i686-w64-mingw32-objdump -p "$exe" 2>&1) || fail "not a 32-bit Windows program: $headers"

grep -qE 'file format pei-i386$' <<<"$headers" ||
    fail "not a 32-bit (i386) program: $(grep -m1 'file format' <<<"$headers")"

# The DLLs of Windows 7 itself. Anything else (Qt, libjpeg, the C++ runtime, libwinpthread) would
# have to be shipped beside the program; the API sets (api-ms-win-*) and shcore.dll are not all on
# Windows 7, and a program importing one of them does not start there.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|imm32|dwmapi|uxtheme|winmm|ws2_32|version|netapi32|userenv|shlwapi|wtsapi32|authz|d3d9|msvcrt|winspool\.drv|comctl32|setupapi|crypt32|bcrypt|mpr)(\.dll)?$'
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$dlls" ] || fail "no import table found"
foreign=$(grep -vE "$system_dlls" <<<"$dlls" || true)
[ -z "$foreign" ] || fail "imports DLLs that Windows 7 does not have: $(echo $foreign)"

# Functions that Windows 8 and later added to the DLLs above.
newer_functions='^(GetSystemTimePreciseAsFileTime|CreateFile2|CopyFile2|WaitOnAddress|WakeByAddressSingle|WakeByAddressAll|GetCurrentPackageId|GetCurrentPackageFullName|GetCurrentPackageFamilyName|GetPackageFamilyName|GetPackagePath|SetThreadInformation|GetThreadInformation|GetProcessInformation|SetProcessInformation|GetProcessMitigationPolicy|SetProcessMitigationPolicy|PrefetchVirtualMemory|CreateFileMappingFromApp|MapViewOfFileFromApp|VirtualAllocFromApp|VirtualAlloc2|MapViewOfFile3|GetOverlappedResultEx|GetFirmwareType|SetThreadDescription|GetThreadDescription|CompareObjectHandles|GetCurrentThreadStackLimits|InitializeSynchronizationBarrier|EnterSynchronizationBarrier|DeleteSynchronizationBarrier|SetThreadpoolTimerEx|SetThreadpoolWaitEx|GetProcessDefaultCpuSets|GetSystemCpuSetInformation|AppPolicyGetProcessTerminationMethod|AppPolicyGetThreadInitializationType|AppPolicyGetWindowingModel|EventSetInformation|SetProcessDpiAwarenessContext|SetThreadDpiAwarenessContext|GetThreadDpiAwarenessContext|GetWindowDpiAwarenessContext|AreDpiAwarenessContextsEqual|GetAwarenessFromDpiAwarenessContext|IsValidDpiAwarenessContext|GetDpiForWindow|GetDpiForSystem|GetSystemMetricsForDpi|AdjustWindowRectExForDpi|SystemParametersInfoForDpi|EnableNonClientDpiScaling|LogicalToPhysicalPointForPerMonitorDPI|PhysicalToLogicalPointForPerMonitorDPI|SetDialogDpiChangeBehavior|GetDpiForMonitor|SetProcessDpiAwareness|GetProcessDpiAwareness|GetScaleFactorForMonitor|GetPointer[A-Za-z]*|EnableMouseInPointer|IsMouseInPointerEnabled|RegisterPointerDeviceNotifications|RegisterPointerInputTarget|InitializeTouchInjection|InjectTouchInput|GetDisplayAutoRotationPreferences|SetDisplayAutoRotationPreferences|GetAutoRotationState|EvaluateProximityToRect|IsImmersiveProcess|CreateDXGIFactory2|DXGIGetDebugInterface1|CoCreateInstanceFromApp|RoInitialize|RoGetActivationFactory|WindowsCreateString|ProcessPrng)$'
functions=$(awk -F'\t' '/^[[:space:]]*DLL Name:/ { dll = $0; sub(/.*DLL Name: /, "", dll) }
    /^\t[0-9a-f]+\t/ { n = split($3, f, " "); print dll ":" f[n] }' <<<"$headers" | sort -u)
[ -n "$functions" ] || fail "no imported functions found"
newer=$(grep -E ":${newer_functions#^}" <<<"$functions" || true)
[ -z "$newer" ] || fail "imports functions that Windows 7 SP1 does not have: $(echo $newer)"

if [ "$imports_only" -eq 1 ]; then
    echo "check-exe.sh: $(basename "$exe"): i386, $(wc -l <<<"$functions") functions of Windows 7 DLLs"
    exit 0
fi

grep -qE '^Subsystem[[:space:]]+0+2[[:space:]]' <<<"$headers" ||
    fail "not a GUI-subsystem program: $(grep '^Subsystem' <<<"$headers")"

# Resources: an icon group (type 14) named IDI_ICON1, the name Qt gives its windows' icon by, and
# the version block (type 16) with this version.
resources=$(sed -n '/The .rsrc Resource Directory/,$p' <<<"$headers")
types=$(sed -nE 's/^[0-9a-f]+   Entry: ID: (0x[0-9a-f]+),.*/\1/p' <<<"$resources")
grep -qx '0x00000e' <<<"$types" || fail "no icon among the resources"
icon_names=$(awk '/^[0-9a-f]+   Entry: ID: / { type = $4 }
    /^[0-9a-f]+    [ ]?Entry: name: / && type == "0x00000e," { sub(/.*\]: /, ""); sub(/, Value:.*/, ""); print }' \
    <<<"$resources")
grep -qx 'IDI_ICON1' <<<"$icon_names" || fail "the icon is not named IDI_ICON1: ${icon_names:-an ID}"
grep -qx '0x000010' <<<"$types" || fail "no version information among the resources"
# Read whole first: grep -q stopping early would end strings with SIGPIPE, a failure under pipefail.
texts=$(strings -el "$exe")
grep -qx 'FileVersion' <<<"$texts" || fail "no version information"
grep -qx "$version" <<<"$texts" || fail "the version information does not say $version"

echo "check-exe.sh: $(basename "$exe"): i386 GUI program, $(wc -l <<<"$functions") functions of" \
    "Windows 7 DLLs: $(echo $dlls)"
