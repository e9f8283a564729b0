// What a screen reader is told: the temperature in words, one announcement per change of
// state through a whole melt and condensation, the locked bar, the scene and the marking
// keys.
#include "simulation/engine/spoken.h"

#include "simulation/engine/texts.h"
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::TestSimulation;

// The bar counts down as it gets warmer: 300 is the coldest and 1 the hottest, with melting at 200
// and boiling at 100. Both limits belong to the warmer state. A solid is measured against melting
// (220 - 200 = 20 steps), a liquid or gas against boiling (199 - 100 = 99). One step takes the
// singular "pas".
TEST(Spoken, TemperatureWordsNameTheStateAndTheNextChange) {
  const struct {
    int value;
    State state;
    const char* words;
  } cases[] = {
      {300, State::Solid, "Sòlid, la mínima, 100 passos per sota de la fusió"},
      {220, State::Solid, "Sòlid, 20 passos per sota de la fusió"},
      {201, State::Solid, "Sòlid, 1 pas per sota de la fusió"},
      {200, State::Liquid, "Líquid, a la temperatura de fusió"},
      {199, State::Liquid, "Líquid, 99 passos per sota de l'ebullició"},
      {101, State::Liquid, "Líquid, 1 pas per sota de l'ebullició"},
      {100, State::Gas, "Gas, a la temperatura d'ebullició"},
      {70, State::Gas, "Gas, 30 passos per sobre de l'ebullició"},
      {1, State::Gas, "Gas, la màxima, 99 passos per sobre de l'ebullició"},
      // While a change runs the bar names it, not the range.
      {200, State::Melting, "Fusió, a la temperatura de fusió"},
      {150, State::Condensing, "Liquació, 50 passos per sota de l'ebullició"},
      {250, State::Condensing, "Solidificació, 50 passos per sota de la fusió"},
      // A value outside the bar reads as its nearer end.
      {0, State::Gas, "Gas, la màxima, 99 passos per sobre de l'ebullició"},
      {301, State::Solid, "Sòlid, la mínima, 100 passos per sota de la fusió"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TemperatureWords(c.value, c.state), c.words) << c.value;
}

// Ticks until the change under way has ended, or gives up.
void RunUntilSettled(TestSimulation& s) {
  // The bar is locked for as long as a change runs, so its unlocking marks the end. If no change
  // is under way the loop does nothing, so call this after starting one. The limit keeps a change
  // that never ends from hanging the test.
  for (int tick = 0; tick < 20000 && !s.VScrollTemp.Enabled; ++tick)
    s.tmrRellotge_Timer();
  ASSERT_TRUE(s.VScrollTemp.Enabled) << "the change never ended";
}

// The announcement and, once, the explanation the window shows for it.
std::string With(const char* news, const char* explanation) {
  // One operand must be a std::string, since two plain character pointers cannot be added.
  return std::string(news) + ". " + explanation;
}

// The narrator remembers what it last saw, so the order of the steps matters and each Update must
// follow its own change. Moves by one step across a limit are announced with the new state at
// once, while longer changes lock the bar and are announced at their start and again at their end.
TEST(Spoken, EachChangeOfStateIsAnnouncedOnceAtItsStartAndItsEnd) {
  LoadedSimulation h(64);
  TestSimulation& s = h.sim;
  Narrator narrator;
  EXPECT_EQ(narrator.Update(s), ""); // the start is not news

  s.UserSetsTemperature(201);
  narrator.Update(s); // the thirds of the solid, told apart below
  s.UserSetsTemperature(200);
  EXPECT_EQ(narrator.Update(s), With("Fusió", texts::kFusionText));
  EXPECT_EQ(narrator.Update(s), ""); // never twice for one event
  EXPECT_EQ(LockedBarWords(s), "La barra està bloquejada fins que acabi la fusió.");
  RunUntilSettled(s);
  EXPECT_EQ(narrator.Update(s), With("Fusió acabada. Estat: Líquid", texts::kLiquidText));
  EXPECT_EQ(LockedBarWords(s), "");

  // Goes to the last liquid step first and drops whatever is said about it, so that the next
  // Update holds the boiling alone.
  s.UserSetsTemperature(101);
  narrator.Update(s);
  s.UserSetsTemperature(100);
  EXPECT_EQ(narrator.Update(s), With("Ebullició. Estat: Gas", texts::kEbullitionText));
  // One step on, the window shows the gas's own text: said once, without other news.
  s.UserSetsTemperature(99);
  EXPECT_EQ(narrator.Update(s), texts::kGasText);
  s.UserSetsTemperature(98);
  EXPECT_EQ(narrator.Update(s), "");

  // From gas back into the liquid's range: this change takes time, so the first announcement names
  // no new state yet.
  s.UserSetsTemperature(150);
  // Here a full stop is expected after the explanation, beyond what the text itself holds.
  EXPECT_EQ(narrator.Update(s), With("Liquació", texts::kLiquationText) + ".");
  EXPECT_EQ(LockedBarWords(s), "La barra està bloquejada fins que acabi la liquació.");
  RunUntilSettled(s);
  EXPECT_EQ(narrator.Update(s), With("Liquació acabada. Estat: Líquid", texts::kLiquidText));

  s.UserSetsTemperature(200);
  narrator.Update(s);
  // A single step from the liquid into the solid needs no ticks: the same words as for a long
  // solidification, but with the state already reached.
  s.UserSetsTemperature(201);
  EXPECT_EQ(narrator.Update(s), With("Solidificació. Estat: Sòlid", texts::kSolidificationText));

  // A jump across a range: the new state only, no caption.
  s.UserSetsTemperature(50);
  EXPECT_EQ(narrator.Update(s), With("Estat: Gas", texts::kGasText));
  // From gas directly to solid. The change is named after the state it leads to, so it is a
  // solidification although it starts as a gas.
  s.UserSetsTemperature(250);
  EXPECT_EQ(narrator.Update(s), With("Solidificació", texts::kSolidificationText));
  RunUntilSettled(s);
  EXPECT_EQ(narrator.Update(s), With("Solidificació acabada. Estat: Sòlid", texts::kSolidText));
}

// The solid's range, 201 to 300, is split in thirds by distance from 300: 267 is 33 steps away,
// 266 is 34 and 233 is 67. Only entering another third is spoken, and the direction decides
// between warming and cooling.
TEST(Spoken, CrossingIntoAnotherThirdOfAStateSaysHowTheParticlesMove) {
  LoadedSimulation h(64);
  TestSimulation& s = h.sim;
  Narrator narrator;
  narrator.Update(s);
  // The rows build on each other: each is compared with the third the row before it ended in, so
  // 250 counts as cooling only because it follows 233.
  const struct {
    int value;
    const char* said; // empty: nothing
  } steps[] = {
      {267, ""}, // 33 steps warmer than the coldest: still the coldest third
      {266, "En escalfar-se, les partícules vibren més de pressa."},
      {240, ""},
      {233, "En escalfar-se, les partícules vibren més de pressa."},
      {250, "En refredar-se, les partícules vibren més a poc a poc."},
      {300, "En refredar-se, les partícules vibren més a poc a poc."},
  };
  for (const auto& step : steps) {
    s.UserSetsTemperature(static_cast<std::int16_t>(step.value));
    EXPECT_EQ(narrator.Update(s), step.said) << step.value;
  }
}

TEST(Spoken, ALongChangeSaysHowFarItHasGone) {
  LoadedSimulation h(64);
  TestSimulation& s = h.sim;
  Narrator narrator;
  narrator.Update(s);
  s.UserSetsTemperature(200);
  // Drops the announcement of the start, so that the list below holds only progress and the end.
  narrator.Update(s);
  std::vector<std::string> said;
  // Asks the narrator after every tick, unlike RunUntilSettled, which would let the progress in
  // between go unheard.
  for (int tick = 0; tick < 20000 && !s.VScrollTemp.Enabled; ++tick) {
    s.tmrRellotge_Timer();
    if (const std::string news = narrator.Update(s); !news.empty()) said.push_back(news);
  }
  // Must hold before back() is called, which needs a non-empty list.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), With("Fusió acabada. Estat: Líquid", texts::kLiquidText));
  said.pop_back();
  ASSERT_GE(said.size(), 1u);
  ASSERT_LE(said.size(), 3u); // a quarter, a half, three quarters at most, each once
  for (const std::string& progress : said) {
    // rfind with position 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(progress.rfind("Fusió: ", 0), 0u) << progress;
    EXPECT_NE(progress.find(" de 64 al pou."), std::string::npos) << progress;
  }
}

// Freezing stops the ticks but not the bar: a change can still be started and locks it, yet cannot
// advance. The words about the lock then carry an extra sentence, which goes away once the second
// click unfreezes the picture.
TEST(Spoken, ALockWhileFrozenSaysTheChangeWaitsForUnfreezing) {
  LoadedSimulation h(64);
  TestSimulation& s = h.sim;
  s.AccionsCongelar_Click();
  EXPECT_EQ(FreezeWords(s), "Imatge congelada.");
  s.UserSetsTemperature(200);
  EXPECT_EQ(LockedBarWords(s), std::string("La barra està bloquejada fins que acabi la fusió. ") +
                                   texts::kSpokenFrozenWaits);
  s.AccionsCongelar_Click();
  EXPECT_EQ(FreezeWords(s), "Imatge descongelada.");
  EXPECT_EQ(LockedBarWords(s), "La barra està bloquejada fins que acabi la fusió.");
}

TEST(Spoken, EachToolSaysWhatItDid) {
  LoadedSimulation h(64);
  TestSimulation& s = h.sim;
  // Each press moves the cube's edge by one: 64, 125, 216, 343.
  s.EinesNombrePAug_Click();
  EXPECT_EQ(CountWords(s), "Nombre de partícules: 125.");
  s.EinesNombrePAug_Click();
  s.EinesNombrePAug_Click();
  EXPECT_EQ(CountWords(s), "Nombre de partícules: 343, el màxim.");
  // Three presses lead from 343 back to 64; the fourth shows that the minimum holds.
  for (int i = 0; i < 4; ++i)
    s.EinesNombrePDis_Click();
  EXPECT_EQ(CountWords(s), "Nombre de partícules: 64, el mínim.");

  s.EinesDiam05_Click();
  EXPECT_EQ(DiameterWords(s), "Diàmetre: 50 per cent del predeterminat.");
  s.EinesDiam2_Click();
  EXPECT_EQ(DiameterWords(s), "Diàmetre: 200 per cent del predeterminat.");
  // Percentages are always of the default diameter, not of the size before, so one fine step up
  // from 200 reads 202.
  s.EinesDiamAfAu_Click();
  EXPECT_EQ(DiameterWords(s), "Diàmetre: 202 per cent del predeterminat.");
  s.EinesDiamAfAu_Click(); // at the top: nothing changes, and the same size is said
  EXPECT_EQ(DiameterWords(s), "Diàmetre: 202 per cent del predeterminat.");
  // Back to the default first, so that the fine step down is measured from 100 per cent.
  s.EinesDiamPre_Click();
  s.EinesDiamAfDi_Click();
  EXPECT_EQ(DiameterWords(s), "Diàmetre: 99 per cent del predeterminat.");

  EXPECT_EQ(WellWords(s), "El sòlid és a terra, al costat del pou.");
  s.AccionsPou_Click();
  EXPECT_EQ(WellWords(s), "El sòlid és dins del pou.");
  EXPECT_EQ(OpeningWords("Guia didàctica"), "S'obre el document «Guia didàctica».");
}

// The second argument adds the particle counts. Without it the sentence about the state remains,
// and so do the notes on freezing and marking.
TEST(Spoken, TheSceneFollowsTheModel) {
  LoadedSimulation h(64);
  TestSimulation& s = h.sim;
  EXPECT_EQ(SceneDescription(s, true),
            "Sòlid: les partícules vibren al seu lloc i formen un cub a terra, al costat del "
            "pou. 64 partícules.");
  s.UserSetsTemperature(200);
  // No tick has run since the change began, so no particle has reached the well yet.
  EXPECT_EQ(SceneDescription(s, true),
            "Fusió: el cub s'esfondra i les partícules cauen cap al pou. 0 de 64 al pou.");
  EXPECT_EQ(SceneDescription(s, false),
            "Fusió: el cub s'esfondra i les partícules cauen cap al pou.");
  // The melt must end first, because the bar stays locked until then.
  RunUntilSettled(s);
  s.UserSetsTemperature(50);
  // Only the beginning and the wording of the count are checked, so the number of particles out of
  // the well is left open.
  const std::string gas = SceneDescription(s, true);
  EXPECT_EQ(gas.rfind("Gas: les partícules volen", 0), 0u) << gas;
  EXPECT_NE(gas.find(" de 64 fora del pou."), std::string::npos) << gas;

  s.AccionsCongelar_Click();
  // Marking mode has to be on before the keys below can mark anything.
  s.AccionsMarcar_Click();
  s.Caja_KeyMark(3);
  EXPECT_NE(SceneDescription(s, false).find("Imatge congelada. 1 partícula marcada."),
            std::string::npos);
  s.Caja_KeyMark(4);
  EXPECT_NE(SceneDescription(s, false).find("2 partícules marcades."), std::string::npos);
}

// Particles are counted from 0 and -1 means none is chosen yet. From there Next starts at the
// first particle and Previous at the last, which is 63 of 64.
TEST(Spoken, TheMarkingKeysChooseAroundTheParticles) {
  using K = MarkingKey;
  const struct {
    K key;
    int chosen, want;
  } cases[] = {
      {K::Next, -1, 0},      {K::Next, 62, 63},    {K::Next, 63, 0}, // the arrows wrap around
      {K::Previous, -1, 63}, {K::Previous, 0, 63}, {K::Previous, 5, 4},
      {K::First, 40, 0},     {K::Last, -1, 63},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChosenAfter(c.key, c.chosen, 64), c.want) << int(c.key) << " from " << c.chosen;
}

// The keys take an index from 0 while the words count from 1, so index 0 is spoken as "Partícula
// 1". Outside marking mode the key leaves the particle as it was; inside it, pressing again
// removes the mark.
TEST(Spoken, TheMarkingKeysMarkOnlyInMarkingMode) {
  LoadedSimulation h(64);
  TestSimulation& s = h.sim;
  s.Caja_KeyMark(0);
  EXPECT_FALSE(s.IsMarked(0));
  EXPECT_EQ(ParticleWords(s, 0), "Partícula 1 de 64, fora del pou");

  s.AccionsMarcar_Click();
  s.Caja_KeyMark(0);
  EXPECT_TRUE(s.IsMarked(0));
  EXPECT_EQ(MarkWords(s, 0), "Partícula 1 marcada");
  EXPECT_EQ(ParticleWords(s, 0), "Partícula 1 de 64, fora del pou, marcada");
  s.Caja_KeyMark(0);
  EXPECT_EQ(MarkWords(s, 0), "Partícula 1 desmarcada");
  // Beyond the particles in use nothing happens.
  s.Caja_KeyMark(64);
  s.Caja_KeyMark(-1);
  // Index 64 is the first one past the particles in use. It can still be asked about because there
  // are 400 circles whatever the count.
  EXPECT_FALSE(s.IsMarked(64));
}

} // namespace
} // namespace trevalo
