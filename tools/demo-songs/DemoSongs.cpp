// The three demo songs. Tempi are chosen so that every sixteenth lasts a whole number of
// binary fractions of a millisecond (120, 128, 150, 160 BPM): the chart's summed times stay exact.

#include "SongModel.h"

namespace demo {

namespace {

// Fills what each section must state; everything else keeps the defaults of Section until the
// caller sets it. tempi holds one entry for a plain bar, or one for each part of a bar split with
// '|'.
Section section(std::string name, int bars, int numerator, int denominator, std::vector<double> tempi) {
    Section s;
    s.name = std::move(name);
    s.bars = bars;
    s.numerator = numerator;
    s.denominator = denominator;
    s.tempi = std::move(tempi);
    return s;
}

void setNotes(Section& s, BarPatterns easy, BarPatterns normal, BarPatterns hard, BarPatterns oni,
              BarPatterns edit = {}) {
    // Stored by course number from Easy to Edit. Songs without an Edit course leave out the last
    // argument and get an empty list there.
    s.notes = {std::move(easy), std::move(normal), std::move(hard), std::move(oni), std::move(edit)};
}

// "Hikari no Matsuri": a bright festival tune in D major, 4/4, 128 then 150 BPM.
Song hikari() {
    Song song;
    song.folder = "hikari-no-matsuri";
    song.title = "ひかりのまつり";
    song.subtitle = "Demo Songs";
    // Each of the three songs uses a different title encoding; this one goes through the CP932
    // conversion, so its title must have a form there.
    song.encoding = TitleEncoding::ShiftJis;
    song.tonic = 74;
    song.leadTimbre = 0;
    song.leadIn = 2.0;
    // Counts from 0 into the sections listed at the end: intro, verse, bridge, chorus, so 3 is the
    // chorus. Adding or removing a section before it means changing this number.
    song.demoSection = 3;
    song.songVol = 100;
    song.seVol = 90;
    song.oggSerial = 0x48494b41;
    // One entry for each course from Easy to Edit, as in the score lists below.
    song.levels = {3, 5, 7, 8, 9};
    song.scoreInit = {480, 560, 700, 880, 980};
    song.scoreDiff = {130, 150, 190, 240, 270};

    const BarPatterns verseChords{"1", "5", "6", "4", "1", "5", "4", "1"};
    const BarPatterns verseMelody{"5 . 5 6 5 . 3 .",   "2 . 3 5 3 . 2 .",  "1 . 2 3 _6 . . .",
                                  "1 . 2 1 _6 . _5 .", "5 . 5 6 ^1 . 6 .", "5 . 3 5 6 . 5 .",
                                  "3 . 2 3 5 . 3 2",   "1 . . . - - - -"};
    const BarPatterns chorusMelody{"^1 . ^1 ^2 ^3 . ^2 ^1", "^2 . 7 5 7 . ^2 .", "^1 . 6 ^1 ^3 . ^2 ^1",
                                   "7 . . 5 7 . ^1 7",      "6 . 6 5 6 . ^1 .",  "5 . 3 5 ^1 . 6 5",
                                   "6 . 5 3 2 . 3 5",       "5 . . . 6 . 7 ."};
    const BarPatterns beat{"kh h sh h kh kh sh h"};
    const BarPatterns gogoBeat{"kh h sh ho kh kh sh h"};
    // The digits of a bar divide it evenly, so sixteen in 4/4 are sixteenths of 117.1875 ms at 128
    // BPM. 1 is a don, 2 a ka and 0 a gap. The branching verse uses these lists again, so a change
    // here reaches both.
    const BarPatterns verseOni{"1000101110002010", "1000101110112000", "1000101110002010",
                               "1011101120202000"};
    const BarPatterns verseEdit{"1011101110112010", "1011101120112020", "1011101110112010",
                                "1111222211112020"};

    Section intro = section("intro", 4, 4, 4, {128});
    intro.chords = {"1", "4", "1", "5"};
    intro.drums = {"kh h h h kh h h h"};
    intro.fill = "kh h sh h s:s s:s s:s sh";
    intro.bass = {"R . . . R . . ."};
    intro.arpeggio = true;
    // Courses write the same bar in different steps: "1000" is quarters, "10001000" eighths and
    // sixteen digits sixteenths, and the 1 at the front falls on the same beat in all of them.
    setNotes(intro, {"1000", "1000", "1000", "1010"}, {"10001000", "10001000", "10001000", "10101110"},
             {"1000100010001000", "1000100010001000", "1000100010001000", "1000100020202020"},
             {"1000100210001000", "1000100210001020", "1000100210001000", "1000100011112020"},
             {"1002100210021000", "1002100210021020", "1002100210021000", "1010101011112222"});

    Section verse = section("verse", 8, 4, 4, {128});
    verse.chords = verseChords;
    verse.melody = verseMelody;
    verse.drums = beat;
    verse.fill = "kh h sh h kh s:s s:s s:s";
    verse.bass = {"R . O R . R O ."};
    // Four patterns stand for eight bars, so a list may be shorter than its section; the drums
    // above have a single one.
    setNotes(verse, {"1010", "1000", "1010", "2000"}, {"10101020", "10002000", "10101020", "10002220"},
             {"1000101020001000", "1000101020002020", "1000101020001000", "1010202010002000"}, verseOni,
             verseEdit);

    Section bridge = section("pre-chorus", 4, 4, 4, {128});
    bridge.chords = {"4", "5", "6", "5"};
    bridge.melody = {"6 . 6 5 6 . ^1 .", "^2 . ^1 6 5 . . .", "3 . 3 2 3 . 5 .", "6 . 5 6 ^1 . ^2 ."};
    bridge.drums = {"kh h sh h kh h sh h"};
    bridge.fill = "s:s s:s s:s s:s s:s s:s s:s s:s";
    bridge.bass = {"R . R . R . R ."};
    setNotes(bridge, {"1000", "2000", "1000", "3030"}, {"10102000", "10102000", "10102000", "11112220"},
             {"1000102010001020", "1000102010201020", "1000102010001020", "1010101020202020"},
             {"1010201010102010", "1010201010102022", "1010201010102010", "1111111122222222"},
             {"1011201110112011", "1011201110112022", "1011201110112011", "1111222211112222"});

    Section chorus = section("chorus", 8, 4, 4, {128});
    chorus.gogo = true;
    chorus.chords = {"1", "5", "6", "3", "4", "1", "4", "5"};
    chorus.melody = chorusMelody;
    chorus.drums = gogoBeat;
    chorus.fill = "kh h sh h s:s s:s s:s s:s";
    chorus.bass = {"R O R O R O R O"};
    chorus.arpeggio = true;
    setNotes(chorus, {"1010", "1011", "1010", "3000"}, {"10101010", "10201020", "10101010", "30003000"},
             {"1010102010101020", "1010102010102220", "1010102010101020", "3000300030003000"},
             {"1011102010111020", "1011102010112220", "1011102011101020", "3004003030304040"},
             {"1011102011101120", "1011102011112220", "1011102011101120", "1111222211112222"});

    // The second verse branches in the two hardest courses; lane N repeats the first verse.
    Section verse2 = verse;
    // Copied after the verse is complete, so music and notes match it and a later edit of the
    // verse reaches both. Only the fields below differ.
    verse2.name = "verse-branch";
    // #SECTION restarts the count that the branch is judged by, and the writer puts it before
    // #BRANCHSTART.
    verse2.sectionMark = true;
    // Judged by accuracy in percent: under 60 takes lane N, from 60 lane E, from 85 lane M. At 72
    // the player gets E.
    verse2.branchCondition = "p,60,85";
    verse2.levelHoldInMaster = true;
    // Lists are in lane order N, E, M and may differ in length: four, four and two patterns here.
    // The three easier courses get no lanes and keep the notes copied from the verse.
    verse2.branch[Oni] = {verseOni, verseEdit, {"1111101111112010", "1111101121112222"}};
    verse2.branch[Edit] = {
        verseEdit, {"1111101111112020", "1111101121112222"}, {"1111222211112222", "1212121211112222"}};

    Section rollBreak = section("roll", 2, 4, 4, {128});
    rollBreak.chords = {"4", "5"};
    rollBreak.drums = {"s:s s:s s:s s:s s:s s:s s:s s:s"};
    rollBreak.bass = {"R . . . . . . ."};
    // A roll opened by 5 or 6 runs over the bar line until its 8, so the two bars belong together.
    // The first three courses end it on the fourth beat of bar two, after 7 beats or 3.28 s; Oni
    // and Edit end it on the third, after 6 beats or 2.81 s, and have room for closing notes.
    setNotes(rollBreak, {"6000", "0008"}, {"60000000", "00000080"}, {"5000000000000000", "0000000000008000"},
             {"6000000000000000", "0000000080003030"}, {"5000000000000000", "0000000080001111"});

    Section finale = chorus;
    finale.name = "final-chorus";
    // A 4/4 bar shrinks from 1.875 s to 1.6 s; the copied notes need no change because they are
    // written in fractions of a bar.
    finale.tempi = {150};
    finale.chords = {"1", "5", "6", "3", "4", "1", "5", "1"};
    // Replaces only the last bar, to land on 1 with the new last chord; finale is a copy, so the
    // chorus keeps its own ending.
    finale.melody.back() = "^1 . . . . . . .";
    finale.fill = "kh h sh h kh kh sh h";

    Section outro = section("outro", 2, 4, 4, {150});
    outro.chords = {"4", "1"};
    outro.melody = {"6 . 5 3 2 . 3 .", "1 . . . . . . ."};
    outro.drums = {"kh h sh h kh h sh h", "kc - - - - - - -"};
    outro.bass = {"R . O . R . O .", "R . . . . . . ."};
    // The balloon runs from the 7 to the 8 in the next bar. In the first three courses that is 6
    // beats, 2.4 s at 150; Oni and Edit put a big don first and leave 4 beats, 1.6 s.
    setNotes(outro, {"7000", "0080"}, {"70000000", "00008000"}, {"7000000000000000", "0000000080000000"},
             {"3000700000000000", "0000800000000000"}, {"3000700000000000", "0000800000000000"});

    song.sections = {intro, verse, bridge, chorus, verse2, rollBreak, finale, outro};
    return song;
}

// "Kaze no Michi": a waltz in A minor, 3/4 at 150 BPM, with a held pause and a mirrored passage.
Song kaze() {
    Song song;
    song.folder = "kaze-no-michi";
    song.title = "風の道";
    song.subtitle = "Demo Songs";
    song.encoding = TitleEncoding::Utf8Bom;
    song.tonic = 69;
    song.minor = true;
    song.leadTimbre = 1;
    song.leadIn = 1.6;
    song.demoSection = 5;
    song.songVol = 90;
    song.seVol = 100;
    song.oggSerial = 0x4b415a45;
    // No Edit course: the 0 keeps it out of the chart, so the zero scores below are not written
    // and setNotes gets four lists throughout this song.
    song.levels = {2, 4, 6, 7, 0};
    song.scoreInit = {500, 600, 720, 860, 0};
    song.scoreDiff = {140, 160, 200, 230, 0};

    const BarPatterns waltz{"kh h sh h sh h"};
    const BarPatterns waltzBass{"R . F . O ."};

    // The chart starts in 4/4, so the first section brings #MEASURE 3/4; later ones have the same
    // measure and write none. A bar is 1.2 s long.
    Section intro = section("intro", 4, 3, 4, {150});
    intro.chords = {"1", "4", "5M", "1"};
    intro.drums = {"kh h h h h h"};
    intro.bass = {"R . . . . ."};
    intro.arpeggio = true;
    setNotes(intro, {"100", "100", "100", "000"}, {"100000", "100000", "100000", "100200"},
             {"100000200020", "100000200020", "100000200020", "100010101000"},
             {"100010201020", "100010201020", "100010201020", "100010101010"});

    Section verse = section("verse", 16, 3, 4, {150});
    // Sixteen chords for sixteen bars. In this song each bar with 7# in the melody has 5M under
    // it, bar 13 here being the first; change the two together.
    verse.chords = {"1", "1", "4", "4", "7", "7", "3", "3", "6", "6", "4", "4", "5M", "5M", "1", "1"};
    verse.melody = {"5 . . . 3 .",  "1 . 2 . 3 .", "4 . . . 6 .", "5 . 4 . 3 .",
                    "2 . . . _7 .", "2 . 3 . 4 .", "3 . . . 5 .", "^1 . . . . .",
                    "^1 . 7 . 6 .", "5 . 4 . 3 .", "4 . . . 6 .", "5 . 4 . 3 .",
                    "2 . . . 7# .", "2 . 3 . 4 .", "1 . . . . .", "- - - - - -"};
    verse.drums = waltz;
    verse.bass = waltzBass;
    setNotes(verse, {"100", "100", "100", "200"}, {"100020", "102020", "100020", "102220"},
             {"100010201000", "100020102020", "100010201000", "101010202020"},
             {"100010201020", "101020102020", "100010201020", "101010102220"});

    Section lift = section("lift", 7, 3, 4, {150});
    lift.scroll = 1.5;
    lift.chords = {"6", "7", "3", "1", "6", "7", "5M"};
    lift.melody = {"6 . 5 . 6 .", "7 . 6 . 7 .",   "^1 . . . 5 .", "3 . . . . .",
                   "6 . 5 . 6 .", "7 . ^1 . ^2 .", "^3 . . . ^2 ."};
    lift.drums = {"kh h sh h sh ho"};
    lift.bass = waltzBass;
    setNotes(lift, {"102", "100"}, {"100202", "102020"}, {"100020202000", "100020201020"},
             {"101020202010", "101020201022"});

    Section hit = section("hit", 1, 3, 4, {150});
    // Has to repeat the lift's value, as a section takes nothing from the one before it. Since it
    // is the same, the writer adds no second #SCROLL.
    hit.scroll = 1.5;
    hit.chords = {"5M"};
    hit.melody = {"7# . . . . ."};
    hit.drums = {"kc - - - - -"};
    hit.bass = {"R . . . . ."};
    setNotes(hit, {"300"}, {"300000"}, {"300000000000"}, {"300000000000"});

    // After a held pause the notes come from the other side, without bar lines.
    Section mirror = section("mirror", 4, 3, 4, {150});
    // Becomes #DELAY 1.000 ahead of the section's other commands, which moves the notes that
    // follow one second later.
    mirror.delayBefore = 1.0;
    // The sign reverses the direction and the size 1 keeps normal speed; the times of the notes do
    // not change.
    mirror.scroll = -1.0;
    mirror.barlines = false;
    mirror.chords = {"1", "1", "4", "5M"};
    mirror.melody = {"3 . . . 2 .", "1 . . . . .", "4 . 3 . 2 .", "7# . . . . ."};
    mirror.drums = {"h h h h h h"};
    mirror.bass = {"R . . . . ."};
    setNotes(mirror, {"100", "000", "100", "000"}, {"100100", "100000", "100100", "100000"},
             {"100000100000", "100000000000", "100000100000", "100000200000"},
             {"100010001000", "100000000000", "100010001000", "100020002000"});

    Section chorus = section("chorus", 16, 3, 4, {150});
    chorus.gogo = true;
    chorus.sectionMark = true;
    chorus.chords = {"6", "7", "3", "1", "6", "7", "5M", "5M", "6", "7", "3", "1", "4", "5M", "1", "1"};
    chorus.melody = {"^1 . . . 7 .",  "6 . 7 . ^1 .",   "^3 . . . ^2 .", "^1 . . . . .",
                     "^1 . . . 7 .",  "6 . 7 . ^1 .",   "^2 . . . 7# .", "^2 . ^1 . 7# .",
                     "^1 . . . ^3 .", "^2 . ^1 . 7 .",  "^3 . . . ^5 .", "^4 . ^3 . ^2 .",
                     "^1 . . . 6 .",  "7# . ^1 . ^2 .", "^1 . . . . .",  "- - - - - -"};
    chorus.drums = {"kh h sh ho sh h"};
    chorus.bass = waltzBass;
    chorus.arpeggio = true;
    setNotes(chorus, {"100", "102", "100", "300"}, {"100202", "102020", "100202", "300300"},
             {"100020102020", "101020102020", "100020102020", "300040003000"},
             {"101020102020", "101020102220", "101020102020", "300030003030"});

    // A potato over a snare roll; a second "9" inside it sets the bonus time.
    Section potato = section("potato", 2, 3, 4, {150});
    potato.chords = {"4", "5M"};
    potato.drums = {"s:s s:s s:s s:s s:s s:s"};
    potato.bass = {"R . . . . ."};
    // Each bar lasts 1.2 s. Normal has the second 9 at 1.6 s and the 8 at 2.0 s, Hard and Oni have
    // the 8 at 2.1 s; Easy has no second 9 and ends at 1.6 s.
    setNotes(potato, {"900", "080"}, {"900000", "009080"}, {"900000000000", "000090000800"},
             {"900000000000", "000090000800"});

    Section outro = section("outro", 4, 3, 4, {150});
    outro.chords = {"1", "4", "5M", "1"};
    outro.melody = {"5 . . . 3 .", "4 . . . 6 .", "2 . . . 7# .", "1 . . . . ."};
    outro.drums = {"kh h sh h sh h", "kh h sh h sh h", "kh h sh h s:s s:s", "kc - - - - -"};
    outro.bass = {"R . F . O .", "R . F . O .", "R . F . O .", "R . . . . ."};
    // The balloon opens bar three and ends on the second beat of bar four in each course, after 4
    // beats or 1.6 s, though the 8 stands at place 2 of 3, 3 of 6 or 5 of 12.
    setNotes(outro, {"100", "102", "700", "080"}, {"100202", "102020", "700000", "008000"},
             {"100020102020", "101020102020", "700000000000", "000080000000"},
             {"101020102020", "101020102220", "700000000000", "000080000000"});

    song.sections = {intro, verse, lift, hit, mirror, chorus, potato, outro};
    return song;
}

// "Seven Steps": E minor at 160 BPM, verses in 7/8, a slower bridge reached and left by tempo
// changes inside a bar.
Song sevenSteps() {
    Song song;
    song.folder = "seven-steps";
    song.title = "Seven Steps";
    song.subtitle = "Demo Songs";
    // Written as it stands, with neither conversion nor byte-order mark, so the title must be
    // plain ASCII.
    song.encoding = TitleEncoding::Ascii;
    song.tonic = 64;
    song.minor = true;
    song.leadTimbre = 2;
    song.leadIn = 2.0;
    song.demoSection = 7;
    song.songVol = 100;
    song.seVol = 100;
    song.oggSerial = 0x53455645;
    song.levels = {3, 5, 7, 9, 0};
    song.scoreInit = {520, 620, 760, 920, 0};
    song.scoreDiff = {140, 170, 210, 260, 0};

    const BarPatterns fourBeat{"kh h sh h kh h sh h"};
    const BarPatterns sevenBeat{"kh h sh h kh h sh"};

    Section intro = section("intro", 4, 4, 4, {160});
    intro.chords = {"1", "7", "6", "7"};
    intro.drums = fourBeat;
    intro.fill = "kh h sh h s:s s:s s:s s:s";
    intro.bass = {"R . R O - O R ."};
    setNotes(intro, {"1000", "1000", "1000", "1010"}, {"10001000", "10002000", "10001000", "10102020"},
             {"1000100020001000", "1000100020001020", "1000100020001000", "1010202010102020"},
             {"1000101020001010", "1000101020001022", "1000101020001010", "1010202011112020"});

    Section verse = section("verse", 8, 7, 8, {160});
    verse.chords = {"1", "7", "6", "7"};
    verse.melody = {"1 . 3 . 5 4 3", "2 . _7 . 2 3 4", "3 . 1 . 3 4 5", "4 . . . 2 . .",
                    "1 . 3 . 5 4 3", "2 . _7 . 2 3 4", "5 . 6 . 5 4 3", "2 . . . . . ."};
    verse.drums = sevenBeat;
    verse.bass = {"R . O R . O R"};
    // Seven digits are eighths and fourteen are sixteenths. An eight-digit bar would still be
    // stretched over the 1312.5 ms of a 7/8 bar, putting its notes off the beat.
    setNotes(verse, {"1000100", "1000100", "1000100", "1010100"},
             {"1010100", "1020102", "1010100", "2020200"},
             {"10001000100010", "10002000100020", "10001000100010", "10002000200020"},
             {"10101010101010", "10201020102020", "10101010101010", "10201020111120"});

    Section middle = section("middle", 4, 4, 4, {160});
    middle.chords = {"6", "7", "1", "1"};
    middle.melody = {"3 . 3 4 5 . 3 .", "4 . 4 5 6 . 4 .", "5 . . . ^1 . 7 .", "5 . . . - - - -"};
    middle.drums = fourBeat;
    middle.fill = "kh h sh h s:s s:s kh sh";
    middle.bass = {"R . O R . R O ."};
    setNotes(middle, {"1000", "2000", "1000", "1010"}, {"10201020", "10201020", "10201020", "11102000"},
             {"1000102010001020", "1000102010201020", "1000102010001020", "1010101030003000"},
             {"1011102010111020", "1011102010112020", "1011102010111020", "1111222230003000"});

    Section verse2 = verse;
    verse2.name = "verse-2";
    verse2.arpeggio = true;

    // Half the bar at 160, the other half already at the bridge's 128.
    Section slowDown = section("slow-down", 1, 4, 4, {160, 128});
    slowDown.chords = {"7"};
    slowDown.melody = {"4 . 3 . 2 . 1 ."};
    slowDown.drums = {"kh h sh h kh h kc -"};
    slowDown.bass = {"R . . . R . . ."};
    // Digits divide the whole bar, so each side of the '|' holds half of them: two beats at 160
    // and two at 128, 0.75 s and 0.9375 s.
    setNotes(slowDown, {"10|10"}, {"1010|1010"}, {"10101010|10102020"}, {"10111011|10112222"});

    Section bridge = section("bridge", 4, 4, 4, {128});
    bridge.sectionMark = true;
    bridge.scroll = 1.25;
    bridge.chords = {"4", "5", "6", "7"};
    bridge.melody = {"3 . . . 4 . . .", "5 . . . 2 . . .", "3 . . . 1 . . .", "2 . . . . . . ."};
    bridge.drums = {"kh h h h sh h h h"};
    bridge.bass = {"R . . . F . . ."};
    bridge.arpeggio = true;
    setNotes(bridge, {"1000", "2000", "1000", "2000"}, {"10002000", "10002000", "10002000", "10002020"},
             {"1000200010002000", "1000200010002020", "1000200010002000", "1000200010102020"},
             {"1000201010002010", "1000201010002020", "1000201010002010", "1000201011102020"});

    // Back up to speed one quarter at a time.
    Section speedUp = section("speed-up", 1, 4, 4, {128, 150, 160, 160});
    speedUp.chords = {"5M"};
    speedUp.melody = {"_7# . 1 . 2 . _7# ."};
    speedUp.drums = {"kh h kh h kh sh s:s s:s"};
    speedUp.bass = {"R . R . R . R ."};
    // Three '|' make four parts, one for each tempo: the quarters last 468.75, 400, 375 and 375
    // ms. The last tempo repeats 160 because each part needs an entry; no command is written for
    // it.
    setNotes(speedUp, {"1|0|1|0"}, {"10|10|10|20"}, {"1010|1010|1010|2020"}, {"1011|1011|1011|2222"});

    Section chorus = section("chorus", 8, 7, 8, {160});
    chorus.gogo = true;
    chorus.chords = {"1", "6", "7", "1", "1", "6", "7", "5M"};
    chorus.melody = {"5 . ^1 . 7 . 5", "6 . 5 . 3 . .", "4 . 5 . 6 5 4", "5 . . . 3 . .",
                     "5 . ^1 . 7 . 5", "6 . 5 . 3 . .", "4 . 3 . 2 . 4", "7# . . . 5 . ."};
    chorus.drums = {"kh h sh ho kh h sh"};
    chorus.bass = {"R O R O R O R"};
    setNotes(chorus, {"1010100", "1010100", "1010100", "3000300"},
             {"1010102", "1020102", "1010102", "3030300"},
             {"10101010101020", "10201020102020", "10101010101020", "30003000300030"},
             {"10111011101120", "10211021102220", "10111011101120", "30403040304030"});

    Section chorus2 = section("chorus-2", 4, 4, 4, {160});
    // Gogo time runs on from the chorus without a new command, since the flag does not change;
    // leaving it out would end it here.
    chorus2.gogo = true;
    chorus2.chords = {"6", "7", "1", "1"};
    chorus2.melody = {"^1 . 7 ^1 ^2 . 7 .", "^1 . 7 6 5 . 4 .", "5 . . . 3 . 5 .", "^1 . . . . . . ."};
    chorus2.drums = {"kh h sh ho kh kh sh h"};
    chorus2.fill = "kh h sh h s:s s:s s:s s:s";
    chorus2.bass = {"R O R O R O R O"};
    chorus2.arpeggio = true;
    setNotes(chorus2, {"1010", "1010", "1010", "3000"}, {"10101020", "10201020", "10101020", "30003000"},
             {"1010102010101020", "1010102010102220", "1010102010101020", "3000300030003000"},
             {"1011102010111020", "1011102010112220", "1011102011101020", "3000300030003000"});

    Section outro = section("outro", 2, 4, 4, {160});
    outro.chords = {"6", "1"};
    outro.melody = {"- - - - - - - -", "1 . . . . . . ."};
    outro.drums = {"kh h sh h s:s s:s s:s s:s", "kc - - - - - - -"};
    outro.bass = {"R . . . R . . .", "R . . . . . . ."};
    // In the first three courses the balloon fills bar one and ends on the first beat of bar two,
    // after 1.5 s. Oni ends it after two beats, then has a roll from beat four to beat two of the
    // last bar, 0.75 s each.
    setNotes(outro, {"7000", "8000"}, {"70000000", "80000000"}, {"7000000000000000", "8000000000000000"},
             {"7000000080005000", "0000800000000000"});

    song.sections = {intro, verse, middle, verse2, slowDown, bridge, speedUp, chorus, chorus2, outro};
    return song;
}

}  // namespace

const std::vector<Song>& demoSongs() {
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // later calls build nothing.
    static const std::vector<Song> songs{hikari(), kaze(), sevenSteps()};
    return songs;
}

}  // namespace demo
