#include "merge/board/level_handler.h"

namespace pf::merge {

int LevelHandler::GetLevelByExp(int exp) {
    // Negative experience only comes from a damaged store; it counts as none.
    if (exp < 0) exp = 0;
    level = exp / levelExpNeed + 1;
    return level;
}

float LevelHandler::fillValueByExp(int exp) {
    if (exp < 0) exp = 0;
    const int lv = GetLevelByExp(exp);
    return static_cast<float>(exp - levelExpNeed * (lv - 1)) / static_cast<float>(levelExpNeed);
}

}  // namespace pf::merge
