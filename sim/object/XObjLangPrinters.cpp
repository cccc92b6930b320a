// The primitives whose operands no template can say: each has a printer of its own.
#include "sim/object/XObjLang.h"

#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectSounds.h"
#include "sim/tree/AnimationNameTable.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/OperandLayouts.h"
#include "sim/tree/PrimitiveOpcode.h"

#include <cstdio>
#include <cstring>

namespace {

// A dialog's text is shown cut to this many characters.
constexpr int32_t kDialogTextShown = 48;

void Append(const char* text, PStr out) {
    PStrAppendCStr(text, out, XObjLang::kTextSize);
}

void AppendInt(int32_t value, PStr out) {
    PStrAppendInt(value, out, XObjLang::kTextSize);
}

// Reads 16-bit word n (0 to 3) from the operand bytes; word 2 is bytes 4 and 5. The copy avoids a
// misaligned or aliased read through a cast pointer.
int16_t Word(const uint8_t operands[8], int32_t n) {
    int16_t word;
    std::memcpy(&word, operands + 2 * n, 2);
    return word;
}

// The animation name table of a source of Animate New: 0 the object, 1 the global object, 2 people.
// The people's stock is the animations a person plays them from (string set 130 of a person), whatever
// object's tree asks for it: a person's own, else the first person's.
const AnimationNameTable* AnimationTableOf(ObjectDefinition* definition, int32_t source) {
    // Source 0 keeps the definition passed in. The other two may replace it with a registry lookup
    // that finds nothing, hence the null test before the table is taken. The returned table still
    // belongs to its definition.
    if (source == 1) {
        definition = ObjectDefinitionRegistry::FindNthOfType(1, ObjectDefinitionData::kTypeGlobalSimObject);
    } else if (source == 2 &&
               (definition == nullptr || definition->GetData().GetType() != ObjectDefinitionData::kTypePerson)) {
        definition = ObjectDefinitionRegistry::FindNthOfType(1, ObjectDefinitionData::kTypePerson);
    }
    if (definition == nullptr) {
        return nullptr;
    }
    return definition->animationNames.get();
}

}  // namespace

// Appends the operand text for opcodes that need code to describe them. Each handled case returns
// true, even when a string was missing. The default returns false with nothing appended, which
// PrimitiveText relies on to go on to the template. Either file may be null; AppendSetString then
// fails and the case falls back where it has a fallback.
bool XObjLang::PrintOwn(Behavior* behavior, int16_t opcode, const uint8_t b[8], PStr out) {
    iResFile* global = GlobalFile(behavior);
    iResFile* own = PrivateFile(behavior);
    char text[XObjLang::kTextSize];
    switch (opcode) {
        case kOpGlobalSimCall:
            Append("(", out);
            // Function 0 is string 1 of the set; a missing string leaves empty parentheses.
            AppendSetString(global, kGlobalCallsSet, ReadOperand(kGlobalSimCallFunction, b) + 1, out);
            Append(")", out);
            return true;
        case kOpPushAction:
            std::snprintf(text, sizeof text, "(#%d of object in stack var %d onto the stack object)",
                          ReadOperand(kPushActionInteraction, b), ReadOperand(kPushActionLocal, b));
            Append(text, out);
            return true;
        case kOpLookTowards:
            // Word 0 is the kind of look. Without a string for it, kind 5 prints as "type 5".
            if (!AppendSetString(global, kLookTowardsSet, Word(b, 0) + 1, out)) {
                Append("type ", out);
                AppendInt(Word(b, 0), out);
            }
            return true;
        case kOpPlaySound: {
            Append("(", out);
            ObjectSounds& sounds = GetObjectSounds();
            // The object's own sounds are asked first, so they win over a global sound with the
            // same id. If neither file names it, the id is printed.
            if (sounds.GetSoundName(own, Word(b, 0), text, sizeof text) ||
                sounds.GetSoundName(global, Word(b, 0), text, sizeof text)) {
                Append(text, out);
            } else {
                AppendInt(Word(b, 0), out);
            }
            // Byte 4 is a set of bits, so both phrases can appear: 3 gives looped and stack object
            // as source.
            if ((b[4] & 1) != 0) {
                Append(", looped", out);
            }
            if ((b[4] & 2) != 0) {
                Append(", with stack obj as source", out);
            }
            // The rate is a fraction of 256: 384 gives 1.5 and 128 gives 0.5. A stored 0 means the
            // normal rate, as 256 does, and neither is printed.
            const double rate = Word(b, 1) == 0 ? 1.0 : Word(b, 1) / 256.0;
            if (rate != 1.0) {
                std::snprintf(text, sizeof text, ", sampled at %f", rate);
                Append(text, out);
            }
            if (b[5] != 0) {
                Append(", volume ", out);
                // The byte is read as signed, so 0xF6 prints -10; 0 prints no volume at all.
                AppendInt(static_cast<int8_t>(b[5]), out);
            }
            Append(")", out);
            return true;
        }
        case kOpRelationshipVariable: {
            uint8_t variable[XObjLang::kTextSize] = {0};
            // Variable names belong to the object's own file. Byte 1 counts from 0, so 3 looks up
            // string 4 and falls back to "var 3".
            if (!AppendSetString(own, kRelationshipNamesSet, b[1] + 1, variable)) {
                std::snprintf(text, sizeof text, "var %d", b[1]);
                CopyCStrToPStr255(text, variable);
            }
            // Built apart from out because the direction in byte 0 decides on which side of ":="
            // it goes.
            uint8_t v[XObjLang::kTextSize] = {0};
            PStrAppend(variable, v, XObjLang::kTextSize);
            PStrAppendCStr(" of ", v, XObjLang::kTextSize);
            if (!AppendSetString(global, kRelationshipOwnersSet, b[3] + 1, v)) {
                PStrAppendCStr("...", v, XObjLang::kTextSize);
            }
            Append("(", out);
            // Nonzero byte 0 assigns to the relationship, zero reads from it. With variable 3
            // unnamed, owner unnamed and stack variable 2, the texts are "(var 3 of ... := stack
            // var 2)" and "(stack var 2 := var 3 of ...)".
            if (b[0] != 0) {
                PStrAppend(v, out, XObjLang::kTextSize);
                Append(" := stack var ", out);
                AppendInt(b[2], out);
            } else {
                Append("stack var ", out);
                AppendInt(b[2], out);
                Append(" := ", out);
                PStrAppend(v, out, XObjLang::kTextSize);
            }
            if (b[4] != 0) {
                Append("; fail if too small.", out);
            }
            Append(")", out);
            return true;
        }
        case kOpSetToNextObject: {
            Append("(", out);
            const int32_t mode = ReadOperand(kSetToNextObjectMode, b);
            AppendSetString(global, kNextObjectModesSet, mode + 1, out);
            // Only mode 4 prints a GUID operand. It is shown as the name of the registered
            // definition, or as an unsigned decimal when no definition has it.
            if (mode == 4) {
                const auto guid = static_cast<uint32_t>(ReadOperand(kSetToNextObjectGuid, b));
                Append(" ", out);
                ObjectDefinition* wanted = ObjectDefinitionRegistry::FindByGUID(guid);
                if (wanted != nullptr) {
                    PStrAppend(wanted->GetName(), out, XObjLang::kTextSize);
                } else {
                    std::snprintf(text, sizeof text, "%u", guid);
                    Append(text, out);
                }
            }
            Append(")", out);
            return true;
        }
        case kOpShowDialog: {
            Append("(", out);
            const int32_t type = ReadOperand(kShowDialogType, b);
            Append(type == 0 ? "message: " : type == 1 ? "choice: " : "", out);
            // The object file of the definition comes first; the behavior's private file serves
            // when there is no definition or it has no object file.
            iResFile* file =
                definition_ != nullptr && definition_->GetObjectFile() != nullptr ? definition_->GetObjectFile() : own;
            uint8_t message[XObjLang::kTextSize] = {0};
            AppendSetString(file, static_cast<int16_t>(ReadOperand(kShowDialogSet, b)),
                            ReadOperand(kShowDialogMessage, b), message);
            // Byte 0 is the length. A 60-character message is cut to 48, and the dots overwrite
            // characters 46 to 48, leaving 45 of the text. No terminator is needed in a Pascal
            // string.
            if (message[0] > kDialogTextShown) {
                message[0] = kDialogTextShown;
                std::memcpy(message + kDialogTextShown - 2, "...", 3);
            }
            PStrAppend(message, out, XObjLang::kTextSize);
            Append(")", out);
            return true;
        }
        case kOpSetBalloon: {
            Append("(", out);
            const int16_t duration = Word(b, 2);
            // A duration of 0 removes the balloon, so icon, type and flags are ignored then; -1 is
            // no tick count but means without end.
            if (duration != 0) {
                AppendSetString(global, kBalloonIconsSet, Word(b, 1) + 1, out);
                Append(" icon in ", out);
                // Word 3 packs the balloon type in its low byte and flags above it. 0x0203 is type
                // 3 (string 4) with the crossed-out flag, so the mask is needed to keep flags out
                // of the index.
                AppendSetString(global, kBalloonTypesSet, (Word(b, 3) & 0xFF) + 1, out);
                Append(" balloon ", out);
                if (duration == -1) {
                    Append("forever", out);
                } else {
                    Append("for ", out);
                    AppendInt(duration, out);
                    Append(" ticks", out);
                }
                if ((Word(b, 3) & 0x100) != 0) {
                    Append(", show when inactive", out);
                }
                if ((Word(b, 3) & 0x200) != 0) {
                    Append(", crossed out", out);
                }
            } else {
                Append("clear", out);
            }
            Append(")", out);
            return true;
        }
        case kOpAnimateNew: {
            Append("(", out);
            const int16_t id = Word(b, 0);
            // Id 0 is the reset request, for which only the background bit is printed.
            if (id != 0) {
                // Byte 5 holds three bits: 1 background, 2 backwards, 4 id taken from a stack
                // variable. A value of 5 thus prints "id in s.v. " and ", background" but not ",
                // backwards".
                Append((b[5] & 4) != 0 ? "id in s.v. " : "id ", out);
                AppendInt(id, out);
                Append(" from ", out);
                Append(b[4] == 0 ? "object" : b[4] == 1 ? "global" : b[4] == 2 ? "person" : "???", out);
                if (b[6] != 0) {
                    Append(" events:", out);
                    AppendInt(b[6], out);
                }
                if ((b[5] & 2) != 0) {
                    Append(", backwards", out);
                }
                if ((b[5] & 1) != 0) {
                    Append(", background", out);
                }
                Append(", name: ", out);
                const AnimationNameTable* names = AnimationTableOf(definition_, b[4]);
                const char* name = names != nullptr ? names->GetName(id) : nullptr;
                Append(name != nullptr ? name : "???", out);
            } else {
                Append("reset", out);
                if ((b[5] & 1) != 0) {
                    Append(", background", out);
                }
            }
            Append(")", out);
            return true;
        }
        case kOpGotoRoutingSlot: {
            Append("(", out);
            const int16_t slot = Word(b, 0);
            // Word 1 says how word 0 is to be understood: 0 a stack variable number, 1 a slot of
            // the object, 2 a global slot. The last two use the same set number in different
            // files; slot 4 is string 5, or "#4" when it has no name.
            switch (Word(b, 1)) {
                case 0:
                    Append("in stack var ", out);
                    AppendInt(slot, out);
                    break;
                case 1:
                    if (!AppendSetString(own, kRoutingSlotNamesSet, slot + 1, out)) {
                        Append("#", out);
                        AppendInt(slot, out);
                    }
                    break;
                case 2:
                    Append("global: ", out);
                    if (!AppendSetString(global, kRoutingSlotNamesSet, slot + 1, out)) {
                        Append("#", out);
                        AppendInt(slot, out);
                    }
                    break;
                default:
                    Append("??? ", out);
                    AppendInt(slot, out);
                    break;
            }
            Append(")", out);
            return true;
        }
        case kOpReach:
            Append("(", out);
            // Word 0 picks the target. Word 1 is then the grab or drop choice, and word 2 matters
            // only for a slot; the mouth needs neither. An unknown target leaves empty
            // parentheses.
            switch (Word(b, 0)) {
                case 0:
                    Append(" to stack object", out);
                    Append(Word(b, 1) != 0 ? " and attempt to grab it" : " and do not attempt to grab it", out);
                    break;
                case 1:
                    Append(" to slot on stack object with index in stack var ", out);
                    AppendInt(Word(b, 2), out);
                    Append(Word(b, 1) != 0 ? " and attempt to drop onto it" : " and do not attempt to drop onto it",
                           out);
                    break;
                case 2:
                    Append("to mouth", out);
                    break;
                default:
                    break;
            }
            Append(")", out);
            return true;
        case kOpKillSounds:
            // Any nonzero operand means the stack object, zero the object running the tree.
            Append(ReadOperand(kKillSoundsStackObject, b) != 0 ? "(of stack object)" : "(of me)", out);
            return true;
        default:
            return false;
    }
}
