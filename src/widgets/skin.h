#pragma once

#include <QString>

// The look of the application: no skin, or one of the two skin files (Qt style sheets)
// in the working folder. Skin numbers are those stored in sys_sys.skin1.
namespace Skin {

// The file of skin `number` ("mxskin35.skn" for 1, "mxskin49.skn" for 2); empty for
// any other number.
QString fileName(int number);

enum class Result { Applied, Unchanged, FileUnreadable };

// 0 removes the skin, 1 and 2 load their file and apply it to the whole application,
// any other number leaves the look as it is. A skin file that can't be read also
// leaves the look as it is.
Result apply(int number);

} // namespace Skin
