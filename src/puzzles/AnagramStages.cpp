#include "puzzles/AnagramRow.h"

namespace {

// Each start row holds its answer's letters in another order, blanks where the answer has them.
constexpr AnagramStage kStages[kAnagramStageCount] = {
    {u"DEK POLE", u"OLD KEEP"},
    {u"E DIXHAN D", u"A HIDDEN X"},
    {u"KE FINY T ADO", u"TO FIND A KEY"},
};

}  // namespace

const AnagramStage& AnagramStageAt(int stage) {
    return kStages[stage];
}
