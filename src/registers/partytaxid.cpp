#include "registers/partytaxid.h"

#include "common/taxid.h"

namespace partytaxid {

std::function<QString(const RegisterTable::Row &)> problemOfRow(int column)
{
    return [column](const RegisterTable::Row &row) {
        const QString taxId = row.value(column).toString();
        if (QString problem = taxid::problem(taxId, Caption); !problem.isEmpty())
            return problem;
        // A party without a tax ID has no branch; one with a tax ID has one.
        const QString branch = row.value(column + 1).toString();
        if (taxId.isEmpty() != branch.isEmpty() || (!branch.isEmpty() && !taxid::isBranch(branch)))
            return QStringLiteral("สาขา \"%1\" ไม่ตรงกับเลขประจำตัวผู้เสียภาษี \"%2\"").arg(branch, taxId);
        return QString();
    };
}

} // namespace partytaxid
