// The words of the help window. Each page is a little rich text; the order of
// the numbers follows the page components, not the buttons.
#include "shell/help_pages.h"

namespace shell::helppages {

namespace {

const char *const kOverview = R"(
<h3>Welcome</h3>
<p>Hello, and thank you for sitting down at our table. Tesserin Dominoes is
the game we used to play on the porch on long summer evenings, moved onto the
screen so that friends far apart can still knock a bone against the table
together.</p>
<p>Two players sit at the table, and up to seven more can pull up a chair and
watch. If nobody fills the second seat, our computer player Zizo is glad to
play you, and Zizo talks a little, too.</p>
<p>Press <b>Ctrl+I</b> at any time for the quick instructions on placing bones.
The other pages here tell you how to connect, how a game is played and scored,
and what every menu item does. Have fun!</p>
)";

// Menu paths are written with &gt; because a bare > would be read as markup. The hosting paragraph
// gives players the TCP port to open in the router and firewall. It is only text for users and
// configures nothing.
const char *const kConnecting = R"(
<h3>Solo games</h3>
<p>Start the program without anything else and a table is set up just for you
against Zizo. Choose <b>File &gt; Start Game</b> (or press the Start Game
button on the table), pick the score to play to, and off you go. A solo game
needs no internet connection at all; your own computer plays host. If a
firewall asks, let the program through: it talks to itself over the network
on this computer.</p>
<h3>Playing with others</h3>
<p>Games with other people are arranged in the lobby program, which starts
Tesserin Dominoes for you with your name, the host's address and whether you
host. The first player at the table hosts it; the second takes the other
seat, and everybody after that watches.</p>
<h3>Hosting</h3>
<p>The host's computer must accept incoming connections on TCP port
<b>7772</b>. Open that port in your router and firewall, or use the lobby's
assisted hosting if you cannot.</p>
<p>The host holds the game: if the host leaves, the game ends for everybody
at the table.</p>
)";

// The rules as players read them: seven bones to a hand, the boneyard, a spinner picked apart from
// the set, four arms of up to 25 bones, when drawing and passing are allowed, blocked rounds, the
// pause between rounds, and the 50 to 200 play-to range. This is only a string, and nothing in
// this file ties these figures to the code that runs the game, so the text changes by hand
// whenever the rules do.
const char *const kGamePlay = R"(
<h3>The bones</h3>
<p>The game uses a double-six set of 28 bones. At the start of each round both
players get seven bones; the other fourteen stay face down in the boneyard.</p>
<h3>The spinner</h3>
<p>One of the seven doubles is picked at random and laid in the middle of the
table as the spinner. It is picked apart from the set, so the same double may
also turn up in a hand or in the boneyard.</p>
<h3>Four directions</h3>
<p>Four arms leave the spinner: up, right, down and left. All four are open
from the very first bone, and each arm takes up to 25 bones. A bone may be
played on an arm when one of its halves matches the open end of that arm (the
spinner's number while the arm is still empty). A bone that does not match is
refused and the turn stays with you.</p>
<h3>Your turn</h3>
<p>Click a bone in your hand to lift it, then click the "Place Bone Here"
picture or the big domino at the end of an arm. Placing a bone ends your
turn.</p>
<p><b>Draw</b> takes one bone from the boneyard. You keep the turn and may draw
again, as often as you like, while the boneyard has bones and you hold fewer
than seven.</p>
<p><b>Pass</b> hands the turn on. You may pass once you have drawn this turn,
or when you cannot draw at all (seven bones in hand or an empty boneyard).
Pressing Pass while you could still draw draws a bone instead, and asking to
draw when you cannot counts as a pass. Nobody checks whether you could have
played: drawing and passing are always your own choice.</p>
<h3>End of a round</h3>
<p>A round ends as soon as a player places the last bone from the hand, or
when the table is blocked: both players have passed without being able to
draw, and neither has placed a bone since. After a short pause of about eight
seconds the next round is dealt; it opens with the player after the one who
had the last turn. Who opens the first round of a game is chosen at
random.</p>
<h3>End of the game</h3>
<p>The game ends when a score has reached the play-to score chosen at the start
(50 to 200, normally 100) and the two scores are different. The lowest score
wins. Level scores mean one more round.</p>
<p>Zizo plays any seat that has nobody in it, and any seat whose player has
chosen Just Watch.</p>
)";

// Scoring as told to players: only your own leftover pips are added to your score, nothing is
// rounded and there are no bonuses. The lowest score wins. The game ends once a score reaches the
// play-to target while the two scores differ.
const char *const kScoring = R"(
<h3>Scoring</h3>
<p>Points here are bad news. When a round ends, every pip left in your own hand
is added to your own score. Nobody is ever charged for the other player's
bones, nothing is rounded, and there are no bonuses. Go out and you add
nothing; the 0-0 bone alone in a hand adds nothing too.</p>
<p>The small number beside each score shows what that player took on in the
last round.</p>
<p>As soon as a score has reached the play-to score and the scores differ, the
game is over and the other player, the one with the lower score, is the
winner. The winner is announced when the next round would have been
dealt.</p>
)";

// Describes the Options and View menu items and the keyboard controls. It covers 1 to 7 and Shift
// with an arrow for playing, the Alt menu keys, the fifty-letter limit on phrases and the
// host-only choices. Like the other pages, these bindings are text only and do not set up any key.
const char *const kOptions = R"(
<h3>Just Watch</h3>
<p>Options &gt; Just Watch hands your seat to Zizo for a while, for a phone call
or a cup of tea; choose it again to take the seat back. It works while a game
is on, and eyes beside a name show who is only watching. The host can set or
unset it for either seat by right clicking the seat's name.</p>
<h3>Playing by Keyboard</h3>
<p>On your turn the keys 1 to 7 lift the bone at that place in your hand,
counted from the left, and Left and Right lift the next bone along. Shift with
an arrow places the lifted bone on the arm that leaves the spinner that way:
Shift+Up on the upper arm, Shift+Right on the right one, Shift+Down on the
lower one and Shift+Left on the left one. D draws and P passes while the Draw
or Pass button shows. While you type in the chat line the keys type there;
click the table or press Tab to play on. In the Game Start window Up and
Down change the score and Enter starts the game. The menus open with Alt and
their underlined letter: Alt+F, Alt+O, Alt+V and Alt+H.</p>
<h3>Bot Speed</h3>
<p>How quickly Zizo plays: Slow, Normal or Fast. The host's choice counts.</p>
<h3>Zizo Plays</h3>
<p>How well Zizo plays: Classic lays the first bone that fits; Expert keeps
count of the bones, notes which numbers you lacked when you drew or passed,
and thinks a few moves ahead to win. It sees only its own hand, as you do.
The host's choice counts.</p>
<h3>Sounds</h3>
<p>Play Sounds switches the game's sounds on or off, Play Chatter Sounds the
little spoken remarks of the chat, and Turn Sound chooses between the Classic
and the New sound that says it is your turn.</p>
<h3>Chat and Action Text</h3>
<p>Text Color sets the colour of your chat lines, Action Color the colour of
your actions (lines typed as /me waves). Text Size sets the size of the
chat's letters, Scroll Chat Off (Ctrl+S) stops the chat from following new
lines so you can read back, and Clear Main Chat empties it.</p>
<h3>Screen Location</h3>
<p>The window remembers where you put it. Reset Screen Location brings it back
to the top left corner at its normal size, should it ever end up out of
sight.</p>
<h3>Phrase Buttons</h3>
<p>The nine small buttons above the chat send a ready phrase with one click.
They rest for a moment after each use, so nobody floods the table.</p>
<h3>Tally List</h3>
<p>View &gt; View Tally shows how many games you have played and won against
each opponent you chose to keep a tally of.</p>
<h3>Spy List</h3>
<p>View &gt; Spy List shows who is watching the game. The host can remove a
watcher by right clicking the name and choosing Remove From Game; right
clicking a seat's name does the same for a player.</p>
<h3>Phrase List</h3>
<p>View &gt; Phrase List lets you write your own phrases for the nine phrase
buttons, up to fifty letters each.</p>
)";

// Release notes, shown as page 5 by the side button captioned Documentation.
const char *const kHistory = R"(
<h3>History</h3>
<p><b>Version 1.0.1.1</b><br>
Two new chatter sounds.<br>
A window that was too big now fits.</p>
<p><b>Version 1.0.0.0</b><br>
The first release.</p>
)";

// The licence terms, shown as page 6 by the License button.
const char *const kLicence = R"(
<h3>Licence</h3>
<p>Tesserin Dominoes is made by Vorlan Software, who keep every right to it.</p>
<p>You may install the game on any computer you use, play it as much as you
like and give unchanged copies to friends free of charge. You may not sell
it, and you may not change it or pass it off as your own work.</p>
<p>The game comes as it is. We have tried hard to make it play fair and run
well, but we cannot promise that it is free of faults, and we are not liable
for any loss that comes from using it.</p>
<p>By installing or playing the game you accept these terms. If you do not,
please remove it from your computer.</p>
)";

}  // namespace

// Maps n to pages[n - 1]. Numbers follow the memo object names rather than the order of the
// buttons, so Options is page 7 although its button sits fifth.
QString page(int n)
{
    // memo1..memo7: the "Options" page is the seventh, added after the others.
    static const char *const pages[] = {kOverview, kConnecting, kGamePlay, kScoring, kHistory, kLicence, kOptions};
    // Guards the index: page(0) and page(8) both return an empty QString, so a caller gets blank
    // text rather than an out-of-range read.
    if (n < 1 || n > int(std::size(pages)))
        return {};
    // fromUtf8 keeps any non-ASCII letters intact, and trimmed drops the newlines that open and
    // close each raw string.
    return QString::fromUtf8(pages[n - 1]).trimmed();
}

}  // namespace shell::helppages
