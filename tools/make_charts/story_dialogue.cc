/*
 * Writes the story songs' dialogues as JSON, one file per song and language, from a table built
 * into the tool. The table is kept by line: each spoken line carries its portrait and all its
 * translations. WriteStoryDialogues() turns that round: for one song and one language it picks the
 * matching text out of every line and writes the result under maps. A single language index ties
 * the parts together, since it selects both the translation and the code in the file name, so
 * kCodes, show::Translations and show::kEnglish must agree on the order. Nothing is read from
 * disk; the output depends on the table alone.
 */
#include "tools/make_charts/story_dialogue.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/stage_show/stage_show.h"

namespace tapline {
namespace {

// The dialogue box's portraits: the hero (the player's Mira), the opponent Orin and the companion Lumi.
constexpr const char* kHero = "dv";
// These ids are written unchanged into each line's "portrait" value, so changing one here changes
// every file in which that character speaks. The hero's id does not resemble her name, so use the
// constants in the table rather than typing ids by hand.
constexpr const char* kOrin = "orin";
// In the table below Lumi either opens a conversation or closes it; Orin's line comes directly
// before the hero's in both cases.
constexpr const char* kLumi = "lumi";

// The settings' language codes, in the order of the translations.
constexpr std::array<const char*, show::kLanguages> kCodes = {"de", "en", "es", "fr", "it",   "ja",
                                                              "ko", "pt", "ru", "vi", "zh-CN"};

// One speech: who is shown and what is said. The portrait is the same in every language, so it is
// stored once beside the translations. The pointer is not owned; it refers to one of the string
// constants above, which live as long as the program.
struct Line {
  const char* portrait;
  // The position decides the language, as there are no keys: index 0 goes to the "-de" file and
  // index 10 to the "-zh-CN" file. Two translations swapped by mistake still compile and simply
  // land in each other's files, so count the entries when adding or editing a line.
  show::Translations text;  // de, en, es, fr, it, ja, ko, pt, ru, vi, zh-CN
};

// Everything said before one song. It becomes one file per language, with the same speakers in the
// same order in each of them.
struct Conversation {
  // Used as the start of the file name, so it has to be valid in a path and unique in the table.
  // With two entries of the same id, the later one would overwrite the files of the earlier one.
  const char* songId;
  // Kept in speaking order, which is carried over unchanged into the JSON array. The number of
  // lines is free; the writer loops over whatever is here.
  std::vector<Line> lines;
};

// Gives access to the whole table by reference, so that callers loop over it without copying the
// vectors. To add a song, add an entry here; the writer needs no change, because it takes the ids,
// the speakers and the texts from the table.
const std::vector<Conversation>& Conversations() {
  // A local static is built on the first call and then kept until the program ends, which is what
  // makes returning a reference valid. The order of the entries decides only the order in which
  // files are written, not what is in them. With nine conversations and eleven languages a full
  // run writes 9 x 11 = 99 files.
  static const std::vector<Conversation> kConversations = {
      {"tutorial",
       {{kLumi,
         {"Willkommen auf der Bühne! Achte auf die Pfeile und tippe, wenn sie die Linie erreichen.",
          "Welcome to the stage! Watch the arrows and tap when they reach the line.",
          "¡Bienvenido al escenario! Mira las flechas y toca cuando lleguen a la línea.",
          "Bienvenue sur scène ! Regarde les flèches et tape quand elles touchent la ligne.",
          "Benvenuto sul palco! Guarda le frecce e tocca quando raggiungono la linea.",
          "ステージへようこそ！矢印を見て、ラインに届いたらタップしてね。",
          "무대에 온 걸 환영해! 화살표를 보고 라인에 닿으면 탭해.",
          "Bem-vindo ao palco! Observe as setas e toque quando chegarem à linha.",
          "Добро пожаловать на сцену! Следи за стрелками и нажимай, когда они дойдут до линии.",
          "Chào mừng đến sân khấu! Hãy nhìn các mũi tên và chạm khi chúng tới vạch.",
          "欢迎来到舞台！看好箭头，到达判定线时点击。"}},
        {kOrin,
         {"Ich singe zuerst. Hör zu und antworte mir Note für Note.",
          "I'll sing first. Listen, then answer me note for note.",
          "Yo canto primero. Escucha y respóndeme nota por nota.",
          "Je chante en premier. Écoute, puis réponds-moi note pour note.",
          "Canto io per primo. Ascolta, poi rispondimi nota per nota.",
          "まずは俺が歌う。よく聴いて、一音ずつ返してくれ。",
          "내가 먼저 부를게. 잘 듣고 한 음씩 따라 답해 봐.",
          "Eu canto primeiro. Escute e me responda nota por nota.",
          "Я пою первым. Слушай и отвечай мне нота в ноту.",
          "Tôi hát trước. Hãy nghe rồi đáp lại từng nốt một.", "我先唱。仔细听，然后一个音一个音地回应我。"}},
        {kHero,
         {"Verstanden. Lass uns Krach machen!", "Got it. Let's make some noise!",
          "Entendido. ¡Hagamos ruido!", "Compris. Faisons du bruit !", "Capito. Facciamo rumore!",
          "了解！思いっきり盛り上げよう！", "알겠어. 신나게 가 보자!", "Entendi. Vamos fazer barulho!",
          "Поняла. Давай зажжём!", "Hiểu rồi. Quẩy thôi!", "明白了。我们来热闹一下吧！"}}}},
      {"week1_dawn",
       {{kOrin,
         {"Schon vor der Sonne wach, Mira? Mal sehen, ob deine Stimme auch wach ist.",
          "Up before the sun, Mira? Let's see if your voice is awake.",
          "¿Despierta antes que el sol, Mira? Veamos si tu voz también lo está.",
          "Debout avant le soleil, Mira ? Voyons si ta voix est réveillée.",
          "Sveglia prima del sole, Mira? Vediamo se la tua voce lo è.",
          "日の出前から起きてるのか、ミラ？声も起きてるか確かめよう。",
          "해보다 먼저 일어났어, 미라? 목소리도 깨어났는지 보자.",
          "Acordada antes do sol, Mira? Vamos ver se sua voz também está.",
          "Встала раньше солнца, Мира? Посмотрим, проснулся ли твой голос.",
          "Dậy trước cả mặt trời à, Mira? Xem giọng của cậu đã tỉnh chưa nào.",
          "比太阳起得还早吗，米拉？看看你的嗓子醒了没有。"}},
        {kHero,
         {"Hellwach. Versuch mitzuhalten!", "Wide awake. Try to keep up!",
          "Bien despierta. ¡Intenta seguirme!", "Bien réveillée. Essaie de suivre !",
          "Sveglissima. Prova a starmi dietro!", "ばっちり起きてるよ。ついてこれるかな！",
          "완전 깼지. 따라올 수 있으면 따라와!", "Bem acordada. Tente me acompanhar!",
          "Ещё как проснулась. Попробуй не отстать!", "Tỉnh như sáo. Cố mà theo kịp nhé!",
          "清醒得很。跟得上就来吧！"}},
        {kLumi,
         {"Los, los! Der Morgen gehört uns!", "Go, go! The morning is ours!",
          "¡Vamos, vamos! ¡La mañana es nuestra!", "Allez, allez ! Le matin est à nous !",
          "Dai, dai! Il mattino è nostro!", "いけいけ！朝はわたしたちのもの！",
          "가자, 가자! 아침은 우리 거야!", "Vai, vai! A manhã é nossa!", "Вперёд, вперёд! Утро наше!",
          "Tiến lên nào! Buổi sáng là của chúng ta!", "冲呀冲呀！早晨属于我们！"}}}},
      {"week1_drift",
       {{kLumi,
         {"Der Wind dreht sich. Spürst du, wie der Rhythmus treibt?",
          "The wind is changing. Can you feel the rhythm drift?",
          "El viento está cambiando. ¿Sientes cómo se desliza el ritmo?",
          "Le vent tourne. Tu sens le rythme dériver ?",
          "Il vento sta cambiando. Senti il ritmo che scivola?",
          "風が変わってきた。リズムが流れていくの、感じる？",
          "바람이 바뀌고 있어. 리듬이 흘러가는 게 느껴져?", "O vento está mudando. Sente o ritmo deslizar?",
          "Ветер меняется. Чувствуешь, как плывёт ритм?",
          "Gió đang đổi hướng. Cậu có thấy nhịp điệu trôi đi không?", "风向变了。你感觉到节奏在飘移吗？"}},
        {kOrin,
         {"Diesmal langsam und sanft. Nicht hetzen.", "Slow and smooth this time. No rushing.",
          "Esta vez lento y suave. Sin prisas.", "Lent et fluide cette fois. Pas de précipitation.",
          "Stavolta lento e morbido. Niente fretta.", "今回はゆっくり、なめらかに。焦るなよ。",
          "이번엔 느리고 부드럽게. 서두르지 마.", "Desta vez lento e suave. Sem pressa.",
          "На этот раз медленно и плавно. Не торопись.", "Lần này chậm và mượt thôi. Đừng vội.",
          "这次慢一点，顺一点。别着急。"}},
        {kHero,
         {"Sanft ist mein zweiter Vorname.", "Smooth is my middle name.", "Suave es mi segundo nombre.",
          "La douceur, c'est mon deuxième prénom.", "Morbidezza è il mio secondo nome.",
          "なめらかさならまかせて。", "부드러움이라면 내 전문이지.", "Suavidade é o meu sobrenome.",
          "Плавность — моё второе имя.", "Mượt mà là sở trường của tôi.", "顺滑可是我的拿手好戏。"}}}},
      {"week1_dusk",
       {{kOrin,
         {"Die Sonne geht unter. Das letzte Lied des Tages.", "The sun is going down. Last song of the day.",
          "El sol se está poniendo. Última canción del día.",
          "Le soleil se couche. Dernière chanson de la journée.",
          "Il sole sta tramontando. Ultima canzone della giornata.", "日が沈んでいく。今日最後の歌だ。",
          "해가 지고 있어. 오늘의 마지막 노래야.", "O sol está se pondo. Última música do dia.",
          "Солнце садится. Последняя песня дня.", "Mặt trời đang lặn. Bài hát cuối cùng trong ngày.",
          "太阳要落山了。今天的最后一首歌。"}},
        {kHero,
         {"Dann machen wir es zum besten.", "Then let's make it the best one.", "Entonces que sea la mejor.",
          "Alors faisons-en la meilleure.", "Allora facciamola diventare la migliore.",
          "じゃあ最高の一曲にしよう。", "그럼 최고의 노래로 만들자.", "Então vamos fazer dela a melhor.",
          "Тогда пусть она будет лучшей.", "Vậy hãy biến nó thành bài hay nhất.",
          "那就让它成为最棒的一首。"}},
        {kLumi,
         {"Ich jubele, bis die Sterne aufgehen!", "I'll cheer until the stars come out!",
          "¡Animaré hasta que salgan las estrellas!", "J'applaudirai jusqu'à ce que les étoiles sortent !",
          "Farò il tifo finché non spuntano le stelle!", "星が出るまで応援するよ！",
          "별이 뜰 때까지 응원할게!", "Vou torcer até as estrelas aparecerem!",
          "Я буду болеть за вас, пока не зажгутся звёзды!", "Mình sẽ cổ vũ đến khi sao mọc!",
          "我会一直加油到星星出来！"}}}},
      {"week2_pulse",
       {{kOrin,
         {"Willkommen im Hafen. Hier schlägt der Takt härter.",
          "Welcome to the harbour. Here the beat hits harder.",
          "Bienvenida al puerto. Aquí el ritmo golpea más fuerte.",
          "Bienvenue au port. Ici, le rythme frappe plus fort.",
          "Benvenuta al porto. Qui il ritmo picchia più forte.", "港へようこそ。ここのビートは手ごわいぞ。",
          "항구에 온 걸 환영해. 여기선 비트가 더 세게 몰아쳐.",
          "Bem-vinda ao porto. Aqui a batida é mais forte.",
          "Добро пожаловать в гавань. Здесь ритм бьёт сильнее.",
          "Chào mừng đến bến cảng. Ở đây nhịp đập mạnh hơn.", "欢迎来到港口。这里的节拍更猛烈。"}},
        {kHero,
         {"Ich höre ihn schon in den Wellen.", "I can hear it in the waves already.",
          "Ya lo oigo en las olas.", "Je l'entends déjà dans les vagues.", "Lo sento già nelle onde.",
          "もう波の音に聞こえてるよ。", "벌써 파도 소리에서 들려.", "Já consigo ouvir nas ondas.",
          "Я уже слышу его в волнах.", "Tôi đã nghe thấy nó trong tiếng sóng rồi.",
          "我已经在浪声里听到了。"}},
        {kLumi,
         {"Verlier nicht den Halt!", "Don't lose your footing!", "¡No pierdas el equilibrio!",
          "Ne perds pas l'équilibre !", "Non perdere l'equilibrio!", "足もとに気をつけて！",
          "발 헛디디지 마!", "Não perca o equilíbrio!", "Не потеряй равновесие!", "Đừng để trượt chân nhé!",
          "别站不稳哦！"}}}},
      {"week2_tide",
       {{kLumi,
         {"Die Flut steigt und das Tempo auch!", "The tide is rising, and so is the tempo!",
          "¡Sube la marea y también el ritmo!", "La marée monte, et le tempo aussi !",
          "La marea sale, e anche il tempo!", "潮が満ちてきた、テンポも上がるよ！",
          "물이 차오르고 템포도 올라가!", "A maré está subindo, e o ritmo também!",
          "Прилив растёт, а с ним и темп!", "Thủy triều đang lên, nhịp độ cũng vậy!",
          "潮水在上涨，节奏也在加快！"}},
        {kOrin,
         {"Halte deine Töne ruhig, wie ein Leuchtturm.", "Keep your notes steady, like a lighthouse.",
          "Mantén tus notas firmes, como un faro.", "Garde tes notes stables, comme un phare.",
          "Tieni le note salde, come un faro.", "灯台みたいに、音をぶれずに保て。",
          "등대처럼 음을 흔들림 없이 지켜.", "Mantenha suas notas firmes, como um farol.",
          "Держи ноты ровно, как маяк.", "Giữ các nốt thật vững, như ngọn hải đăng.",
          "像灯塔一样，稳住你的每个音。"}},
        {kHero,
         {"Ruhig und hell. Ich komme.", "Steady and bright. Here I come.", "Firme y brillante. Allá voy.",
          "Stable et brillante. J'arrive.", "Salda e luminosa. Eccomi.", "ぶれずに、明るく。いくよ。",
          "흔들림 없이, 밝게. 간다!", "Firme e brilhante. Lá vou eu.", "Ровно и ярко. Я иду.",
          "Vững vàng và rực rỡ. Tôi tới đây.", "又稳又亮。我来了。"}}}},
      {"week2_ember",
       {{kOrin,
         {"Noch ein Lied, und der Hafen gehört dir.", "One more song and the harbour is yours.",
          "Una canción más y el puerto es tuyo.", "Encore une chanson et le port est à toi.",
          "Ancora una canzone e il porto è tuo.", "あと一曲で、この港は君のものだ。",
          "한 곡만 더 하면 항구는 네 거야.", "Mais uma música e o porto é seu.",
          "Ещё одна песня — и гавань твоя.", "Thêm một bài nữa là bến cảng thuộc về cậu.",
          "再唱一首，港口就归你了。"}},
        {kHero,
         {"Dann gib mir alles, was du hast.", "Then give me everything you've got.",
          "Entonces dame todo lo que tienes.", "Alors donne-moi tout ce que tu as.",
          "Allora dammi tutto quello che hai.", "じゃあ全力でかかってきて。", "그럼 네 모든 걸 보여 줘.",
          "Então me dê tudo o que você tem.", "Тогда выкладывайся по полной.", "Vậy thì dốc hết sức đi.",
          "那就使出你的全部本事吧。"}},
        {kLumi,
         {"Bring es zum Leuchten!", "Light it up!", "¡Que arda!", "Mets le feu !", "Accendila!",
          "燃え上がれ！", "불태워 버려!", "Acende tudo!", "Зажигай!", "Bùng cháy lên nào!", "点燃全场！"}}}},
      {"neon_glow",
       {{kLumi,
         {"Sieh dir all die Lichter an! Die Stadt schläft nie.",
          "Look at all these lights! The city never sleeps.",
          "¡Mira todas estas luces! La ciudad nunca duerme.",
          "Regarde toutes ces lumières ! La ville ne dort jamais.",
          "Guarda quante luci! La città non dorme mai.", "見て、この光！街は眠らないんだね。",
          "이 불빛들 좀 봐! 도시는 잠들지 않아.", "Olha todas essas luzes! A cidade nunca dorme.",
          "Посмотри на эти огни! Город никогда не спит.",
          "Nhìn những ánh đèn kìa! Thành phố không bao giờ ngủ.", "看这些灯光！这座城市从不入睡。"}},
        {kOrin,
         {"Neonnächte sind schnelle Nächte. Bereit?", "Neon nights are fast nights. Ready?",
          "Las noches de neón son noches rápidas. ¿Lista?", "Les nuits néon sont des nuits rapides. Prête ?",
          "Le notti al neon sono notti veloci. Pronta?", "ネオンの夜は速いぞ。準備はいいか？",
          "네온의 밤은 빠른 밤이야. 준비됐어?", "Noites de neon são noites rápidas. Pronta?",
          "Неоновые ночи — быстрые ночи. Готова?", "Đêm neon là đêm tốc độ. Sẵn sàng chưa?",
          "霓虹之夜节奏飞快。准备好了吗？"}},
        {kHero,
         {"Immer bereit. Dreh auf!", "Born ready. Turn it up!", "Siempre lista. ¡Sube el volumen!",
          "Toujours prête. Monte le son !", "Sempre pronta. Alza il volume!", "いつでもOK。音量上げて！",
          "언제든 준비돼 있지. 볼륨 높여!", "Sempre pronta. Aumenta o som!",
          "Всегда готова. Сделай погромче!", "Luôn sẵn sàng. Vặn to lên!", "随时准备着。把音量调大！"}}}},
      {"neon_haze",
       {{kOrin,
         {"Der Dunst ist heute dicht. Folge meiner Stimme.", "The haze is thick tonight. Follow my voice.",
          "La niebla es densa esta noche. Sigue mi voz.", "La brume est épaisse ce soir. Suis ma voix.",
          "La foschia è fitta stanotte. Segui la mia voce.", "今夜はもやが濃い。俺の声についてこい。",
          "오늘 밤은 안개가 짙어. 내 목소리를 따라와.", "A névoa está densa esta noite. Siga minha voz.",
          "Сегодня густая дымка. Следуй за моим голосом.", "Đêm nay sương mù dày đặc. Hãy theo giọng tôi.",
          "今晚雾气很浓。跟着我的声音走。"}},
        {kHero,
         {"Ich finde den Takt, selbst im Nebel.", "I'll find the beat, even in the fog.",
          "Encontraré el ritmo, incluso en la niebla.", "Je trouverai le rythme, même dans le brouillard.",
          "Troverò il ritmo, anche nella nebbia.", "霧の中でもビートを見つけてみせる。",
          "안개 속에서도 비트를 찾아낼 거야.", "Vou achar o ritmo, mesmo na neblina.",
          "Я найду ритм даже в тумане.", "Tôi sẽ tìm ra nhịp, kể cả trong sương mù.",
          "就算在雾里，我也能找到节拍。"}},
        {kLumi,
         {"Letztes Lied! Gib alles!", "Last song! Give it all you've got!", "¡Última canción! ¡Dalo todo!",
          "Dernière chanson ! Donne tout !", "Ultima canzone! Dai il massimo!", "最後の曲！全力でいこう！",
          "마지막 곡이야! 전부 쏟아부어!", "Última música! Dê tudo de si!",
          "Последняя песня! Выложись на полную!", "Bài cuối rồi! Cháy hết mình nào!",
          "最后一首！全力以赴！"}}}},
  };
  // The reference is to const data, so a caller can read the shared table but not alter it for the
  // next caller.
  return kConversations;
}

}  // namespace

// Builds and writes the files one at a time and stops at the first one it finds failed. Files
// written before that stay on disk, so a false result can leave a partly updated folder. Running
// it again is fine: existing files are replaced, not appended to. Files of a song that has been
// taken out of the table are not deleted.
bool WriteStoryDialogues(const std::filesystem::path& assets) {
  // An output stream does not create missing folders, so this has to come before the first file is
  // opened. It also creates missing parents and accepts a folder that already exists. A failure
  // here is thrown as a filesystem error instead of being returned as false.
  std::filesystem::create_directories(assets / "maps");
  // Each pass of the two loops makes one complete file, so the JSON is built anew for every
  // language and nothing carries over from the previous one.
  for (const Conversation& conversation : Conversations())
    for (int language = 0; language < show::kLanguages; ++language) {
      // Starting from an explicit array means that a conversation without lines would give [] and
      // not null. The ordered variant writes keys in the order they are added, so the layout of
      // the files follows the code below.
      nlohmann::ordered_json lines = nlohmann::ordered_json::array();
      // The two inner pairs each begin with a string, so the library reads the braces as one
      // object and appends that. For the tutorial's first line and language 1 it is {"portrait":
      // "lumi", "text": "Welcome to the stage! ..."}.
      for (const Line& line : conversation.lines)
        lines.push_back({{"portrait", line.portrait}, {"text", line.text[language]}});
      // English is the default and gets no code: "tutorialDialogue.json", while language 0 gives
      // "tutorialDialogue-de.json" and language 10 "tutorialDialogue-zh-CN.json". The "en" in
      // kCodes is not used for a name, but it keeps the later codes at their right index. The
      // explicit std::string is needed because two C strings cannot be joined with +. A language
      // added to show::kLanguages needs its code in kCodes too, or the last entry is a null
      // pointer.
      const std::string suffix = language == show::kEnglish ? "" : std::string("-") + kCodes[language];
      // Opening truncates a file left by an earlier run. Binary mode keeps line ends as plain "\n"
      // on every platform, so the output is the same wherever the tool runs. The stream is local
      // to the loop body and closes before the next file is opened.
      std::ofstream file(assets / "maps" / (std::string(conversation.songId) + "Dialogue" + suffix + ".json"),
                         std::ios::binary);
      // Wraps the lines in an object under "dialogue", indented by one space per level. The last
      // argument turns off ASCII escaping, so Japanese or Cyrillic text stands in the file as
      // readable UTF-8. The library throws on invalid UTF-8, so the table's strings, and this
      // source file with them, must stay in that encoding.
      file << nlohmann::ordered_json{{"dialogue", lines}}.dump(1, ' ', false) << "\n";
      // If the file could not be opened, the stream is already in a failed state, the output above
      // does nothing and this test ends the run.
      if (!file) return false;
    }
  // Reached only when no file's check failed; an empty table would also end here, having written
  // nothing.
  return true;
}

}  // namespace tapline
