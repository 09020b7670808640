/*
 * Chooses the class of a box from its number and returns it unopened. The constructors are not
 * given the number; it reaches the box when the manager calls open, which must happen before the
 * box is used.
 */
#include "ui/Box.h"
#include "ui/BoxManager.h"
#include "ui/ClueBox.h"
#include "ui/HelpBox.h"
#include "ui/LetterBox.h"
#include "ui/MenuBox.h"
#include "ui/ModeBox.h"
#include "ui/NameBox.h"
#include "ui/OptionsBox.h"
#include "ui/PlayersBox.h"
#include "ui/StoryBox.h"

std::unique_ptr<Box> CreateBoxForNumber(int number) {
    switch (number) {
        case 1:
        case 2:
            return std::make_unique<NameBox>();
        case 3:
            return std::make_unique<PlayersBox>();
        case 5:
            return std::make_unique<OptionsBox>();
        case 6:
            return std::make_unique<MenuBox>();
        case 7:
            return std::make_unique<ModeBox>();
        case 8:
            return std::make_unique<ClueBox>();
        case 14:
            return std::make_unique<StoryBox>();
        case 15:
            return std::make_unique<LetterBox>();
        case 17:
            return std::make_unique<HelpBox>();
        // Any other number gets the plain button box, whose open picks the buttons by that number.
        default:
            return std::make_unique<Box>();
    }
}
