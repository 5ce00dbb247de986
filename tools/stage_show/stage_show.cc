/*
 * Holds the fixed script material of a stage show: a table of event cues, each found by a short
 * word, and the lyric lines of each week in eleven languages. CueOf searches the table that Cues
 * builds, while LyricCue makes its cue afresh, outside that table. Tag turns a cue from either
 * source into a name prefix. The tables are built on first use and never change afterwards, so the
 * references handed out stay good while the program runs.
 */
#include "tools/stage_show/stage_show.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace tapline::show {

// Words must be unique across the whole table, even between different events, because CueOf looks
// at the word alone and takes the first match. Several cues come in pairs where the second undoes
// the first: "in" sets the zoom to 1.1 and "out" brings it back to 1, "faster" sets 1.15 and
// "steady" returns to 1. Changing one side may call for changing the other.
const std::vector<Cue>& Cues() {
  // Zooms stay small, so the whole stage stays in view; "flash" is the chorus's opening punch, stronger, and
  // the stage flashes white with it (its name says "flash", so the flash setting can turn it off).
  static const std::vector<Cue> kCues = {
      {"Set Cam Zoom", "in", "Set_Cam_Zoom", {"1.1", "0.4", "OutQuad"}},
      {"Set Cam Zoom", "out", "Set_Cam_Zoom", {"1", "0.6", "InOutQuad"}},
      {"Add Camera Zoom", "punch", "Add_Camera_Zoom", {"0.03", "0.015", ""}},
      {"Camera Flash", "flash", "Add_Camera_Zoom", {"0.05", "0.02", ""}},
      {"Screen Shake", "shake", "Screen_Shake", {"0.3,0.05", "0.2,0.01", ""}},
      {"Change Scroll Speed", "faster", "Change_Scroll_Speed", {"1.15", "1", ""}},
      {"Change Scroll Speed", "steady", "Change_Scroll_Speed", {"1", "1", ""}},
      // The guest standing hidden on every stage takes the opponent's place, and gives it back.
      {"Change Character", "guest", "Change_Character", {"opponent", "Kesh", ""}},
      {"Change Character", "host", "Change_Character", {"opponent", "Orin", ""}},
  };
  return kCues;
}

// An unknown word ends the program, since a reference has no way to say "not found". Lyric cues
// are not in the table, so asking for "1" or "2" here aborts too.
const Cue& CueOf(std::string_view word) {
  for (const Cue& cue : Cues())
    if (cue.word == word) return cue;
  // The length is passed along because a string_view need not end in a null character.
  std::fprintf(stderr, "stage show: no cue \"%.*s\"\n", static_cast<int>(word.size()), word.data());
  std::abort();
}

std::string Tag(const Cue& cue) {
  return std::string(cue.eventName) + "-" + cue.word + "-";
}

Cue LyricCue(int line) {
  static const char* const kWords[] = {"1", "2"};
  return {"Lyric", kWords[(line - 1) % 2], "Lyric", {"", "", "ffe680"}};
}

// Each week has two lines, and the strings of a line belong to their languages by position alone,
// so a new line must keep the order given below.
const std::vector<Translations>& LyricLines(std::string_view week) {
  // de, en, es, fr, it, ja, ko, pt, ru, vi, zh-CN
  static const std::map<std::string_view, std::vector<Translations>> kLines = {
      {"tutorial",
       {{"Tipp mit, spür die Linie!", "Tap along, feel the line!", "¡Toca al ritmo, siente la línea!",
         "Tape en rythme, sens la ligne !", "Tocca a tempo, senti la linea!",
         "リズムに合わせてタップ、ラインを感じて！", "박자에 맞춰 탭, 라인을 느껴 봐!",
         "Toque no ritmo, sinta a linha!", "Стучи в такт, почувствуй линию!",
         "Chạm theo nhịp, cảm nhận vạch kẻ!", "跟着节拍点击，感受那条线！"},
        {"Jeder Schlag bringt dich heim", "Every beat brings you home", "Cada latido te lleva a casa",
         "Chaque temps te ramène chez toi", "Ogni battito ti porta a casa", "ひとつひとつのビートが君を導く",
         "모든 비트가 너를 집으로 데려가", "Cada batida te leva para casa", "Каждый бит ведёт тебя домой",
         "Mỗi nhịp đưa bạn về nhà", "每一拍都带你回家"}}},
      {"week1",
       {{"Lauf mit dem Morgenlicht", "Run with the morning light", "Corre con la luz del alba",
         "Cours avec la lumière du matin", "Corri con la luce del mattino", "朝の光と走り出そう",
         "아침 햇살과 함께 달려", "Corra com a luz da manhã", "Беги вместе с утренним светом",
         "Chạy cùng ánh bình minh", "与晨光一起奔跑"},
        {"Wir steigen auf und strahlen", "We rise, we shine tonight", "Subimos, brillamos esta noche",
         "On s'élève, on brille ce soir", "Saliamo, brilliamo stanotte", "今夜、僕らは輝く",
         "오늘 밤 우리는 빛나", "Subimos, brilhamos esta noite", "Мы взлетаем и сияем",
         "Ta vươn lên, ta tỏa sáng đêm nay", "今夜我们升起，我们闪耀"}}},
      {"week2",
       {{"Reite die Flut, halt sie fest", "Ride the tide, hold it tight", "Cabalga la marea, agárrala",
         "Surfe la marée, tiens-la bien", "Cavalca la marea, tienila stretta",
         "潮に乗って、しっかりつかまえて", "물결을 타, 꽉 붙잡아", "Surfe a maré, segure firme",
         "Лови волну, держись крепче", "Cưỡi con sóng, giữ thật chặt", "乘着潮水，紧紧抓住"},
        {"Die Wellen tragen den Takt", "Waves keep the beat alive", "Las olas mantienen el ritmo",
         "Les vagues gardent le rythme", "Le onde tengono il ritmo", "波がビートを刻み続ける",
         "파도가 비트를 이어 가", "As ondas mantêm o ritmo", "Волны держат ритм",
         "Sóng giữ cho nhịp ngân vang", "海浪让节拍永不停歇"}}},
      {"neon-week",
       {{"Neonherzen leuchten", "Neon hearts are glowing", "Corazones de neón brillan",
         "Les cœurs de néon brillent", "Cuori al neon che brillano", "ネオンのハートが光る",
         "네온 하트가 빛나", "Corações de neon brilham", "Неоновые сердца горят", "Trái tim neon rực sáng",
         "霓虹之心在闪耀"},
        {"Tanz, bis das Licht ausgeht", "Dance until the lights go out", "Baila hasta que se apague la luz",
         "Danse jusqu'à l'extinction des feux", "Balla finché si spengono le luci", "灯りが消えるまで踊ろう",
         "불이 꺼질 때까지 춤춰", "Dance até as luzes se apagarem", "Танцуй, пока не погаснет свет",
         "Nhảy đến khi đèn tắt", "跳舞直到灯光熄灭"}}},
      {"free",
       {{"Brise und Funke, los geht's", "Breeze and spark, here we go", "Brisa y chispa, ¡allá vamos!",
         "Brise et étincelle, c'est parti", "Brezza e scintilla, si parte", "そよ風と火花、さあ行こう",
         "산들바람과 불꽃, 가 보자", "Brisa e faísca, lá vamos nós", "Ветер и искра, поехали",
         "Làn gió và tia lửa, đi thôi", "微风与火花，我们出发"},
        {"Sing es laut, lass es fließen", "Sing it loud, let it flow", "Cántalo fuerte, déjalo fluir",
         "Chante-le fort, laisse-le couler", "Cantalo forte, lascialo scorrere", "大きく歌って、流れに乗って",
         "크게 노래해, 흘러가게 해", "Cante alto, deixe fluir", "Пой громко, пусть льётся",
         "Hát thật to, để nó tuôn trào", "大声唱出来，让它流淌"}}},
  };
  // A week without lyrics gets this shared empty list, because the returned reference needs an
  // object that outlives the call. Callers can loop over the result without checking the week
  // first.
  static const std::vector<Translations> kNone;
  // Uses find rather than operator[], which would not compile on a const map and would otherwise
  // add an entry for each unknown week.
  const auto found = kLines.find(week);
  return found == kLines.end() ? kNone : found->second;
}

}  // namespace tapline::show
