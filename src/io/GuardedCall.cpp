#include "io/GuardedCall.h"

#include "io/FaultReport.h"
#include "system/CCrashGuard.h"
#include "system/COsVersion.h"

bool CallGuarded(const std::function<bool()>& body, CErrorLog& log) {
    return CCrashGuard::Call(body, [&log](const CFault& fault) { LogFaultReport(fault, COsVersion::Current(), log); });
}
