/*
 * Draws numbers in [0, bound) from Qt's shared global random generator.
 */
#include "common/random.h"

#include <QRandomGenerator>

int SystemRandom::below(int bound) { return QRandomGenerator::global()->bounded(bound); }
