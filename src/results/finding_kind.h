#pragma once
// What a result line reports, typed, so that consumers (SARIF, filters) classify results without
// reading their translated text.

namespace vantix::results {

enum class FindingKind {
    None,  // a line that reports no finding: a search hit, a caller
    UnusedParameter,
    UnusedVariable,
    UnusedConstant,
    UnusedProcedure,
    UnusedEnum,
    UnusedDeclare,
    UnusedType,
};

}  // namespace vantix::results
