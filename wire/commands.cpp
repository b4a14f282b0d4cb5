/*
 * Builds each game message as one string made of the command word, its fields and the end byte. A
 * Builder made for one call starts with the command word followed by "+". It then takes fields in
 * wire order and is finished with end(), which moves its text out. The functions differ in which
 * fields carry a trailing "+" and which are appended bare, and that choice fixes the exact bytes a
 * receiver must expect.
 */
#include "wire/commands.h"

#include "wire/wire.h"

namespace wire {

namespace cmd {
namespace {

// Appends fields, each followed by "+".
class Builder {
public:
    explicit Builder(std::string_view command) : text_(command) { text_ += wire::kSep; }
    // Each f field ends with the separator, so passMsg(2) gives "CMD_pass+2+" before the end byte.
    Builder &f(std::string_view field) { text_.append(field); text_ += wire::kSep; return *this; }
    Builder &f(int n) { return f(std::to_string(n)); }
    // Appends text with no separator after it.
    Builder &raw(std::string_view text) { text_.append(text); return *this; }
    Builder &raw(int n) { return raw(std::to_string(n)); }
    // Moves the text out, leaving the Builder empty, so end must be the last call on it.
    std::string end() { text_ += wire::kEnd; return std::move(text_); }

private:
    std::string text_;
};

}  // namespace

std::string logininfoMsg(int slot, std::string_view version, std::string_view loginName)
{
    // The login name is appended bare, so no separator follows it.
    return Builder(logininfo).f(slot).f(version).raw(loginName).end();
}
std::string chatMsg(int slot, std::string_view text, std::string_view colour)
{
    // Text and colour are joined by "|" with no separator, so a "+" inside the text stays part of
    // it.
    return Builder(chat).f(slot).raw(text).raw("|").raw(colour).end();
}
std::string actionMsg(int slot, std::string_view text, std::string_view colour)
{
    return Builder(action).f(slot).raw(text).raw("|").raw(colour).end();
}
std::string playasoundMsg(int slot, int wave)
{
    // The wave number travels as one field with a "wave" prefix: wave 4 gives "wave4+".
    return Builder(playasound).f(slot).f("wave" + std::to_string(wave)).end();
}
std::string startgameMsg(std::string_view name, std::string_view target)
{
    return Builder(startgame).f(name).f(target).end();
}
// The mode is the last field and gets no "+": slot 1, mode 2 gives "CMD_justwatch+1+2".
std::string justwatchMsg(int slot, int mode) { return Builder(justwatch).f(slot).raw(mode).end(); }
std::string kickhimMsg(int requester, int target)
{
    return Builder(kickhim).f(requester).f(target).end();
}
std::string placedominoMsg(int slot, int handpos, int arm)
{
    return Builder(placedomino).f(slot).f(handpos).f(arm).end();
}
std::string passMsg(int slot) { return Builder(pass).f(slot).end(); }
std::string drawMsg(int slot) { return Builder(draw).f(slot).end(); }

std::string sendlogininfoMsg(int slot) { return Builder(sendlogininfo).raw(slot).end(); }
std::string fullMsg() { return Builder(full).end(); }
std::string newplayerinfoMsg(int slot, std::string_view name)
{
    return Builder(newplayerinfo).f(slot).raw(name).end();
}
std::string existingplayersMsg(int slot, std::string_view name)
{
    return Builder(existingplayers).f(slot).raw(name).end();
}
std::string havewrongversionMsg(std::string_view name)
{
    return Builder(havewrongversion).raw(name).end();
}
std::string wrongversionMsg() { return Builder(wrongversion).end(); }

std::string dealmybonesMsg(int seat, const std::vector<Pair> &hand)
{
    Builder b(dealmybones);
    // The seat is bare and each (position, bone) pair is led by "+": seat 2 with {1,7},{3,28}
    // gives "CMD_dealmybones+2+1+7+3+28"; an empty hand gives just "CMD_dealmybones+2".
    b.raw(seat);
    for (const auto &[pos, bone] : hand)
        b.raw("+").raw(pos).raw("+").raw(bone);
    return b.end();
}

std::string loadstatsMsg(int slot, int spinnerBone, int score1, int score2, int boneyard,
                         const std::vector<BoardCell> &board)
{
    Builder b(loadstats);
    // Four header fields end in "+", the boneyard count is bare, and each board cell adds
    // "+arm+pos+bone+orient".
    b.f(slot).f(spinnerBone).f(score1).f(score2).raw(boneyard);
    for (const auto &c : board)
        b.raw("+").raw(c.arm).raw("+").raw(c.pos).raw("+").raw(c.bone).raw("+").raw(c.orient);
    return b.end();
}

std::string spinnerMsg(int bone) { return Builder(spinner).f(bone).end(); }
std::string nextplayerMsg(int seat, int count, bool cannotdraw, int boneyard)
{
    // The flag is written as 1 or 0.
    return Builder(nextplayer).f(seat).f(count).f(cannotdraw ? 1 : 0).f(boneyard).end();
}
std::string placedomMsg(int seat, int count, int handpos, int bone, int arm, int pos, int orient)
{
    return Builder(placedom).f(seat).f(count).f(handpos).f(bone).f(arm).f(pos).f(orient).end();
}
std::string noplayMsg(int seat) { return Builder(noplay).f(seat).end(); }
std::string drawboneMsg(int seat, int handpos, int bone)
{
    return Builder(drawbone).f(seat).f(handpos).f(bone).end();
}
std::string drewboneMsg(int seat, int count, int boneyard)
{
    return Builder(drewbone).f(seat).f(count).f(boneyard).end();
}
std::string hepassesMsg(int seat) { return Builder(hepasses).f(seat).end(); }

std::string postscoresMsg(int roundwinner, int reason, int score1, int pips1, int score2,
                          int pips2, const std::vector<Pair> &left)
{
    Builder b(postscores);
    // As with the deal message, the last pip count is bare and each (seat, bone) pair is led by
    // "+".
    b.f(roundwinner).f(reason).f(score1).f(pips1).f(score2).raw(pips2);
    for (const auto &[seat, bone] : left)
        b.raw("+").raw(seat).raw("+").raw(bone);
    return b.end();
}

std::string winnerMsg(std::string_view names) { return Builder(winner).f(names).end(); }
std::string startgameAnnounceMsg(std::string_view name, int target)
{
    return Builder(startgame).f(name).f(target).end();
}
std::string justwatchingMsg(int slot, int mode)
{
    return Builder(justwatching).f(slot).raw(mode).end();
}
std::string playerdisconnectedMsg(int slot, std::string_view name)
{
    return Builder(playerdisconnected).f(slot).raw(name).end();
}
std::string playasoundRelayMsg(int slot, std::string_view rest)
{
    return Builder(playasound).f(slot).raw(rest).end();
}
std::string chatRelayMsg(std::string_view name, std::string_view rest)
{
    // The relay names the sender and passes rest unchanged: "Ann" with "hi|clRed" gives
    // "CMD_chat+Ann chats: hi|clRed".
    return Builder(chat).raw(name).raw(" chats: ").raw(rest).end();
}
std::string actionRelayMsg(std::string_view name, std::string_view rest)
{
    // Only a space sits between the name and the action text.
    return Builder(action).raw(name).raw(" ").raw(rest).end();
}

}  // namespace cmd

}  // namespace wire
