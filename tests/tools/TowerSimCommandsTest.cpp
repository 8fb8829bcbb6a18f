/*
 * Covers the simulator as a command-line tool, from the parsing of one script line to complete
 * runs with their output, error text and exit code. The parser tests call TowerSimCommands
 * directly; the others pass options and a script to TowerSimRunner::Main through string streams,
 * mostly by way of RunSim. A line that cannot be parsed ends the run, while a refused command is
 * reported and the script goes on unless --strict is given. Many tests compare literal messages,
 * so a change of wording has to be made here too.
 */
#include "TowerSimCommands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TowerSimOptions.h"
#include "TowerSimRunner.h"

// ParseLine gives no command both for lines to skip and for bad ones; the error text tells them
// apart and has to stay empty for blanks and comments.
TEST(TowerSimCommands, ParsesLinesAndIgnoresCommentsAndBlanks) {
    std::string error;
    EXPECT_FALSE(TowerSimCommands::ParseLine("", 1, error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(TowerSimCommands::ParseLine("   # only a comment", 2, error));
    EXPECT_TRUE(error.empty());
    const auto command =
        TowerSimCommands::ParseLine("  build BUILD_OFFICE_SMALL 3 -1  # an office\r", 3, error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->spec->name, "build");
    EXPECT_EQ(command->args, (std::vector<std::string>{"BUILD_OFFICE_SMALL", "3", "-1"}));
    // Arguments count from zero without the command name: index 2 is "-1", the tile.
    EXPECT_EQ(command->IntArg(2), -1);
    EXPECT_EQ(command->lineNumber, 3);
    // The kept text loses the comment and the spaces before it, but not the indentation.
    EXPECT_EQ(command->text, "  build BUILD_OFFICE_SMALL 3 -1");
}

// The checks run from the name over the number of arguments to their form, and the message quotes
// the usage of the command. Limits belong to the command: advance starts at 0, while away also
// takes negative seconds. Names are case-sensitive, so tower_01 and OK fail.
TEST(TowerSimCommands, MalformedLinesNameTheirLineAndTheProblem) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"fly 3", "line 7: unknown command 'fly' (see --help)"},
        {"advance", "line 7: 'advance' takes 1 argument(s): advance SECONDS"},
        {"advance 1 2", "line 7: 'advance' takes 1 argument(s): advance SECONDS"},
        {"advance -5",
         "line 7: 'advance' argument 1 must be a whole number from 0 to 2147483647, got '-5' (advance "
         "SECONDS)"},
        {"advance 1.5",
         "line 7: 'advance' argument 1 must be a whole number from 0 to 2147483647, got '1.5' (advance "
         "SECONDS)"},
        {"advance 2147483648",
         "line 7: 'advance' argument 1 must be a whole number from 0 to 2147483647, got "
         "'2147483648' (advance SECONDS)"},
        {"new tower_01",
         "line 7: 'new' argument 1 must be a tower slot TOWER_01 … TOWER_12, got 'tower_01' (new SLOT)"},
        {"floor sideways", "line 7: 'floor' argument 1 must be up or down, got 'sideways' (floor up|down)"},
        {"build OFFICE 1 2",
         "line 7: 'build' argument 1 must be a building type code BUILD_…, got 'OFFICE' (build CODE FLOOR "
         "TILE)"},
        {"away 99999999999",
         "line 7: 'away' argument 1 must be a whole number from -2147483648 to 2147483647, "
         "got '99999999999' (away SECONDS)"},
        {"ads-client tv always",
         "line 7: 'ads-client' argument 1 must be one of banner, interstitial, video, native, all, got 'tv' "
         "(ads-client banner|interstitial|video|native|all always|never|after|fail-next|fail-destroy "
         "[SECONDS])"},
        {"video rewind",
         "line 7: 'video' argument 1 must be one of offer, reject, gems, billboard, accelerate, unlock, "
         "skip, "
         "finish, got 'rewind' (video offer|reject|gems|billboard ID|accelerate ID|unlock CODE|skip|finish)"},
        {"tutorial-event OK",
         "line 7: 'tutorial-event' argument 1 must be one of ok, next, select-office, deselect, "
         "open-building-panel, modules-tab, under-construction-tab, close-panels, menu-open, menu-close, "
         "group-bar, placement, expand-mode, regular-mode, got 'OK' (tutorial-event NAME)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TowerSimCommands::ParseLine(c.line, 7, error)) << c.line;
        // The whole message is compared, so a new video or tutorial-event name must be added to
        // the expected lists above.
        EXPECT_EQ(error, c.message);
    }
}

TEST(TowerSimCommands, HelpDocumentsEveryCommand) {
    const std::string help = TowerSimOptions::HelpText();
    // Goes through the command table itself, so a new command without its usage in the help fails
    // here. The options below are a list kept by hand and need a new entry for a new option.
    for (const auto& spec : TowerSimCommands::All()) {
        EXPECT_NE(help.find(std::string(spec.usage)), std::string::npos) << spec.name;
    }
    for (const char* option : {"--seed", "--start", "--data-dir", "--script", "--json", "--strict",
                               "--deterministic", "--unlock-all", "--tutorial"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

namespace {
struct RunOutput {
    // Values seen in these tests: 0 for a completed run, even with refusals; 1 for a refusal under
    // --strict; 2 for bad options, an unreadable script or a malformed line; 3 when the game
    // cannot start; 4 when saves failed.
    int exitCode;
    std::string out;
    std::string err;
};
// Puts the deterministic mode and a fixed start time before the given options. Tests that need
// real compute times or another start call Main themselves.
RunOutput RunSim(std::vector<std::string> args, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    args.insert(args.begin(), {"--deterministic", "--start", "2026-05-01T09:30:00"});
    const int code = TowerSimRunner::Main(args, in, out, err);
    return {code, out.str(), err.str()};
}
}  // namespace

// Without --strict the refusals of the first and last command leave the exit code at 0, and the
// commands between them still run.
TEST(TowerSimRunner, RunsAScriptAndReportsRefusals) {
    const RunOutput run =
        RunSim({}, "advance 5\nnew TOWER_01\nadvance 10\nvisitors 3\nunlock-tower TOWER_02\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("refused: no tower is open"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("new match 101 in TOWER_01"), std::string::npos) << run.out;
    // One frame per second, and one tick more than the seconds advanced.
    EXPECT_NE(run.out.find("advanced 10 s in 10 frames, 11 ticks"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3 visitors arrive on foot"), std::string::npos) << run.out;
    // Ends before the price, so a new price does not break the test.
    EXPECT_NE(run.out.find("refused: TOWER_02 cannot be unlocked: it costs"), std::string::npos) << run.out;
}

// These lines pass the parser, and the runner refuses them when it carries them out, so the exit
// code stays 0. The refusals follow the script: no seconds for 'after', no building, one argument
// too many, an id that is no number, no video to skip, and no tutorial running.
TEST(TowerSimRunner, VideoAndAdClientCommandsNeedTheirArguments) {
    const RunOutput run = RunSim({},
                                 "new TOWER_01\nads-client video after\nvideo billboard\nvideo gems 3\n"
                                 "video billboard x\nvideo skip\ntutorial-event ok\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* refusal : {"refused: 'after' needs the SECONDS after the request",
                                "refused: 'video billboard' needs the building it is for",
                                "refused: 'video gems' takes nothing more",
                                "refused: 'video billboard' needs a building id, got 'x'",
                                "refused: no video shows", "refused: the tutorial is not running"}) {
        EXPECT_NE(run.out.find(refusal), std::string::npos) << refusal << "\n" << run.out;
    }
}

TEST(TowerSimRunner, StrictStopsAtTheFirstRefusal) {
    const RunOutput run = RunSim({"--strict"}, "new TOWER_05\nadvance 10\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("refused: TOWER_05 is locked"), std::string::npos) << run.out;
    // Commands are echoed as they run, so the missing echo shows that the second line was not
    // reached.
    EXPECT_EQ(run.out.find("advance 10"), std::string::npos) << "nothing after the refusal runs";
}

TEST(TowerSimRunner, UnlockAllOpensEverySlot) {
    // With --strict a refusal would end in 1, so exit code 0 alone proves that the slot opened.
    const RunOutput run = RunSim({"--unlock-all", "--strict"}, "new TOWER_12\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST(TowerSimRunner, MalformedLineStopsWithItsNumber) {
    const RunOutput run = RunSim({}, "new TOWER_01\n\nadvnce 3\nadvance 3\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("line 3: unknown command 'advnce'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("> advance 3"), std::string::npos);
}

// With an empty script the first three failures can come only from the options. A missing
// configuration is different: the options are well formed but the game cannot start, hence 3 and
// not 2.
TEST(TowerSimRunner, BadOptionsAndConfigurationStopBeforeTheScript) {
    EXPECT_EQ(RunSim({"--seed", "x"}, "").exitCode, 2);
    EXPECT_EQ(RunSim({"--start", "yesterday"}, "").exitCode, 2);
    EXPECT_EQ(RunSim({"--fast"}, "").exitCode, 2);
    const RunOutput missing = RunSim({"--config-dir", "/nonexistent-config"}, "new TOWER_01\n");
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_NE(missing.err.find("the game could not start: ERROR - configuration resource not found"),
              std::string::npos)
        << missing.err;
}

TEST(TowerSimRunner, JsonDumpUsesTheGameFieldNames) {
    const RunOutput run = RunSim({"--json"}, "new TOWER_01\nadvance 30\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Cuts out the object printed for the dump, the third script line. The search text needs
    // "line" to be the first key; if it is not found, substr throws and the test fails.
    const std::string last = run.out.substr(run.out.rfind("{\"line\":3"));
    // The values given with a key follow from the script and the fixed start: 30 s advanced give
    // 31 played seconds.
    for (const char* key :
         {"\"currentMoney\":", "\"totalPlayedRealSeconds\":31", "\"currentSimDayStartedAtRealSeconds\":-1800",
          "\"currentHourOfDay\":", "\"currentMinuteOfHour\":", "\"currentRealHourIndex\":0",
          "\"currentRealDayIndex\":0", "\"isGamePausedDueToSimulation\":false"}) {
        EXPECT_NE(last.find(key), std::string::npos) << key << " in " << last;
    }
}

TEST(TowerSimRunner, SameSeedAndScriptGiveTheSameOutput) {
    const std::string script = "new TOWER_01\nadvance 100\naway 5000\ndump\n";
    const RunOutput a = RunSim({"--seed", "5"}, script);
    const RunOutput b = RunSim({"--seed", "5"}, script);
    EXPECT_EQ(a.out, b.out);
    // Two runs that fail alike would also print the same, so success is checked as well.
    EXPECT_EQ(a.exitCode, 0);
}

// The frames' wall time is the game's own (1/30 s each); what they cost to compute is printed
// beside them, except in deterministic runs, which must read the same every time.
TEST(TowerSimRunner, AwayPrintsTheComputeTimeOfTheCatchUpExceptWhenDeterministic) {
    const std::string script = "new TOWER_01\naway 5000\n";
    std::istringstream in(script);
    std::ostringstream out, err;
    // Main is called directly, since RunSim would add --deterministic and so hide the compute
    // time.
    ASSERT_EQ(TowerSimRunner::Main({"--start", "2026-05-01T09:30:00"}, in, out, err), 0) << err.str();
    const std::string live = out.str();
    const auto line = live.find("away 5000 s: caught up in ");
    ASSERT_NE(line, std::string::npos) << live;
    // Keeps only the away line, so the searches below cannot match text elsewhere in the output.
    const std::string away = live.substr(line, live.find('\n', line) - line);
    EXPECT_NE(away.find(" frames ("), std::string::npos) << away;
    EXPECT_NE(away.find(" s to compute), "), std::string::npos) << away;
    EXPECT_NE(away.find(" s of wall time, 5002 ticks"), std::string::npos) << away;

    const RunOutput deterministic = RunSim({}, script);
    EXPECT_EQ(deterministic.out.find("to compute"), std::string::npos) << deterministic.out;
    // The frame count is now followed directly by a comma instead of the compute time in brackets.
    EXPECT_NE(deterministic.out.find("frames, "), std::string::npos) << deterministic.out;
    const RunOutput json = RunSim({"--json"}, script);
    EXPECT_EQ(json.out.find("computeSeconds"), std::string::npos) << json.out;
}

// Whole and part come from separate runs of the same build script, which can be compared line by
// line because the runs are deterministic.
TEST(TowerSimRunner, DumpSectionsPrintOnlyTheirPartOfTheWholeDump) {
    const std::string build = "new TOWER_01\nfloor up\nbuild BUILD_OFFICE_SMALL 3 2\nadvance 5\nvisitors 2\n";
    const RunOutput whole = RunSim({}, build + "dump\n");
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    struct Case {
        const char* section;
        const char* present;
        const char* absent;
    };
    // Each row pairs text from its own section with text that belongs to another, to show that
    // nothing else is printed.
    const Case cases[] = {
        {"match", "  currentMoney: ", "  floor 2"},
        {"floors", "  floor 2 [", "currentMoney"},
        {"buildings", "BUILD_OFFICE_SMALL at 3,2", "  floor 2"},
        {"elevators", "> dump elevators", "BUILD_OFFICE_SMALL"},
        {"people", "people: ", "BUILD_OFFICE_SMALL"},
        {"progress", "  quest: none, the next at second 59", "BUILD_OFFICE_SMALL"},
    };
    for (const Case& c : cases) {
        const RunOutput part = RunSim({}, build + "dump " + c.section + "\n");
        ASSERT_EQ(part.exitCode, 0) << part.err;
        // The build commands print lines too, BUILD_OFFICE_SMALL among them, so the search starts
        // at the last dump echo.
        const std::string printed = part.out.substr(part.out.rfind("> dump"));
        EXPECT_NE(printed.find(c.present), std::string::npos) << c.section << ":\n" << printed;
        EXPECT_EQ(printed.find(c.absent), std::string::npos) << c.section << ":\n" << printed;
        // Each line of a section is a line of the whole dump.
        std::istringstream lines(printed.substr(printed.find('\n') + 1));
        for (std::string line; std::getline(lines, line);) {
            // The echo line itself was skipped above: "> dump match" does not occur in the whole
            // dump, whose echo is just "> dump".
            EXPECT_NE(whole.out.find(line), std::string::npos) << c.section << " printed " << line;
        }
    }
    // The parser rejects the section name, so this ends with 2 and not with a mere refusal for
    // want of an open tower.
    const RunOutput bad = RunSim({}, "dump nothing\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("must be one of match, floors, buildings, elevators, people, progress, all"),
              std::string::npos)
        << bad.err;
}

// --- The simulator as a tool people use ---

TEST(TowerSimRunner, WithJsonEveryLineIsAJsonObjectAndInTextAnErrorIsPrintedOnce) {
    const std::string script = "new TOWER_01\nadvance 1\nadvnce 3\n";
    const RunOutput json = RunSim({"--json"}, script);
    EXPECT_EQ(json.exitCode, 2);
    std::istringstream lines(json.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // With exceptions turned off, bad text gives a discarded value, which is not an object, so
        // the loop goes on and reports that line.
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << line;
    }
    // Two command results and one error object.
    EXPECT_EQ(count, 3);
    EXPECT_NE(json.out.find("{\"error\":\"line 3: unknown command 'advnce' (see --help)\"}"),
              std::string::npos)
        << json.out;
    // With --json the error goes to standard output alone; in text mode, below, to the error
    // stream alone.
    EXPECT_EQ(json.err, "");

    const RunOutput text = RunSim({}, script);
    EXPECT_EQ(text.exitCode, 2);
    EXPECT_EQ(text.out.find("advnce"), std::string::npos) << "not on standard output as well";
    EXPECT_EQ(text.err, "tower-sim: line 3: unknown command 'advnce' (see --help)\n");
}

TEST(TowerSimRunner, AScriptThatCannotBeReadAndAStartThatCannotBeSavedAreRefused) {
    // The temporary folder stands for a path that exists but is no script. On Linux a folder can
    // be opened like a file and fails only when read, so the message must name the cause.
    const RunOutput folder = RunSim({"--script", std::filesystem::temp_directory_path().string()}, "");
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.err.find("cannot read the script"), std::string::npos) << folder.err;
    EXPECT_NE(folder.err.find("it is a folder"), std::string::npos) << folder.err;
    EXPECT_EQ(RunSim({"--script", "/nonexistent/script"}, "").exitCode, 2);
    // The dates are well formed but out of range; the last is one second before the earliest
    // allowed. Main is called directly because RunSim already passes a --start.
    for (const char* start : {"9999-01-01T00:00:00", "0001-01-01T00:00:00", "1969-12-31T23:59:59"}) {
        std::istringstream in("new TOWER_01\n");
        std::ostringstream out, err;
        EXPECT_EQ(TowerSimRunner::Main({"--start", start}, in, out, err), 2) << start;
        EXPECT_NE(err.str().find("--start must be from 1970-01-01T00:00:00 to 9000-12-31T23:59:59"),
                  std::string::npos)
            << err.str();
    }
}

// The refusal leaves the save alone: the load that follows still finds match 101.
TEST(TowerSimRunner, ASlotWithASavedTowerIsNotTakenByANewOne) {
    const RunOutput run = RunSim({}, "new TOWER_01\nsave\nnew TOWER_01\nload TOWER_01\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(
        run.out.find("refused: TOWER_01 has a saved tower (match 101): 'load TOWER_01' opens it, 'restart "
                     "TOWER_01' starts it again once every floor is built"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("loaded match 101 in TOWER_01"), std::string::npos) << run.out;
}

TEST(TowerSimRunner, ARunWhoseSavesFailedEndsWithAnErrorAndSaysWhich) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tower-sim-failing-saves-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    // Where the staging folder must be, a file: no save can be staged.
    std::ofstream(dataDir / "saves_temp") << "in the way";
    // A refused save alone would leave the exit code at 0, as other refusals do. Failed writes are
    // also kept until the end of the run, which then returns 4 and names the match on the error
    // stream.
    const RunOutput run = RunSim({"--data-dir", dataDir.string()}, "new TOWER_01\nsave\nadvance 1\n");
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.out.find("refused: the save failed: could not write saves_temp/save_commit_101.txt"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("write(s) failed during the run: match 101: could not write saves_temp/"),
              std::string::npos)
        << run.err;
    // Reached even when a check fails, since the checks above are EXPECT and do not leave the test
    // early.
    std::filesystem::remove_all(dataDir);
}

TEST(TowerSimRunner, MessagesSayWhatIsWrongAndWhatToDo) {
    // Without --strict every line of the script gets its turn, so one run collects all the
    // messages. BUILD_OFICE_SMALL has the right prefix and passes the parser; the runner then
    // finds it unknown and suggests the nearest type.
    const RunOutput run = RunSim({"--unlock-all"},
                                 "new TOWER_01\n"
                                 "gems 2147483000\ngems 1000\ngems 1\n"
                                 "route 2 9\n"
                                 "build BUILD_OFICE_SMALL 3 0\n"
                                 "build BUILD_ELEVATOR_REGULAR 2 8\n"
                                 "types\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The first gift leaves room for 2147483647 - 2147483000 = 647 more, so the next 1000 are
    // added in part and the last gem not at all. Prices and unlock conditions are cut off in the
    // expected texts, so other values do not break them. Types can still be locked here, although
    // --unlock-all is given.
    for (const char* expected : {
             "gems: +647 of 1000, the balance is at its largest, 2147483647",
             "gems: nothing added, the balance is at its largest, 2147483647",
             "refused: floor 9 is not built (the built floors are 1 to 4)",
             "refused: unknown building type BUILD_OFICE_SMALL; nearest: BUILD_OFFICE_SMALL",
             "('types' lists every type of this tower)",
             "  elevator 11 BUILD_ELEVATOR_REGULAR placed at 2,8",
             "  BUILD_OFFICE_SMALL: 1x1, price ",
             "  BUILD_ELEVATOR_SHAFT_SMALL: 1x1, price by where it goes",
             ", locked: unlocks at ",
         }) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    }
}
