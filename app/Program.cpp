/*
 * Turns parsed options into one run and its exit code. Main parses the command line and hands the
 * options to Run, which sends the capture scene down its own path; for the others it checks the
 * options and the store key, parses the script, sets up process-wide engine state, builds the
 * scene and drives it with a headless or window host. Finish then judges the outcome. The order
 * counts: headless_ must be settled before PrepareEnvironment, which derives the seed, the frame
 * delta and the audio choice from it, and the seed must be ready before the scene is made.
 */
#include "app/Program.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <stdexcept>

#include "app/CaptureRun.h"
#include "app/ScenarioScene.h"
#include "app/TableScreen.h"
#include "catalog/DiceData.h"
#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceMain.h"
#include "dice/Die.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/NoAdProvider.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Accelerometer.h"
#include "engine/device/DeviceCamera.h"
#include "engine/device/Devices.h"
#include "engine/device/Input.h"
#include "engine/device/Permission.h"
#include "engine/device/Screen.h"
#include "engine/device/SyntheticCamera.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/V4l2Camera.h"
#include "engine/device/WebCam.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/WindowHost.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Localization.h"
#include "engine/ui/WidgetCamera.h"
#include "persistence/OrinSave.h"
#include "persistence/StoreKeySetting.h"
#include "shell/BannerSettings.h"
#include "shell/OrinApplication.h"
#include "shell/OrinLocalize.h"
#include "shell/OrinSetting.h"

namespace {

// Process-wide input, device and quit state left by an earlier run in the same process.
void ResetProcessState() {
  engine::Application::ClearQuitRequest();
  engine::Input::Reset();
  engine::Devices::Reset();
  engine::WidgetCamera::ResetTouch();
}

// The camera the motion trigger reads (the command line has checked the pattern names).
void UseCamera(const CameraSource& camera) {
  // A kind other than these three sets no backend here. An unknown pattern name falls back to
  // Still instead of failing.
  if (camera.kind == CameraSource::Kind::Synthetic) {
    auto pattern = engine::SyntheticCamera::PatternFromName(camera.argument);
    engine::WebCam::SetBackend(std::make_unique<engine::SyntheticCamera>(pattern.value_or(engine::SyntheticCamera::Pattern::Still)));
  } else if (camera.kind == CameraSource::Kind::V4l2) {
    engine::WebCam::SetBackend(std::make_unique<engine::V4l2Camera>(std::vector<std::filesystem::path>{camera.argument}));
  } else if (camera.kind == CameraSource::Kind::Device) {
    engine::WebCam::SetBackend(engine::DeviceCamera::Create());
  }
}

// Only "grant" and "deny" give a status; for any other answer Preset is still called, with an
// empty one.
void PresetCameraPermission(const std::string& answer) {
  using Status = engine::Permission::Status;
  std::optional<Status> preset;
  if (answer == "grant") preset = Status::Granted;
  if (answer == "deny") preset = Status::Denied;
  engine::Permission::Preset(engine::Permission::Camera, preset);
}

// The banner's ads for this run: the deployment's house banner, or none at all.
std::shared_ptr<engine::ads::AdProvider> AdProviderFor(const std::string& choice) {
  // Only "none" turns the ads off; every other choice gets the house banner.
  if (choice == "none") return std::make_shared<engine::ads::NoAdProvider>();
  BannerSettings settings = BannerSettings::Read();
  return std::make_shared<engine::ads::HouseAdProvider>(settings.housePicture, settings.houseUrl,
                                                        engine::Application::assetPath());
}

}  // namespace

const char* const Program::kDemoScript =
    "until roll-ended\n"
    "hold RollButton 0.6\n"
    "until roll-ended\n";

// The two streams are kept as references, so they must outlive the program.
Program::Program(ProgramOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

// The scene is dropped by hand first: members are destroyed only after this body, so without the
// reset its objects would outlive the audio output and the prefs closed below.
Program::~Program() {
  scene_.reset();
  engine::AudioOutput::Close();
  engine::Prefs::Close();
}

int Program::Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CommandLine::Result parsed = CommandLine::Parse(argc, argv);
  std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "dice-table";
  if (!parsed.ok()) {
    err << name << ": " << parsed.error << "\n" << CommandLine::Usage(name);
    return kExitUsage;
  }
  if (parsed.options.help) {
    out << CommandLine::Usage(name);
    return kExitOk;
  }
  // An exception leaving Run destroys the program before the handler prints, so the scene, the
  // audio and the prefs are already closed by then.
  try {
    // On the heap, as the window host below: where the platform owns the frame loop (the
    // page), Run never returns and this function's stack is reused by the frames.
    auto program = std::make_unique<Program>(std::move(parsed.options), out, err);
    return program->Run();
  } catch (const std::exception& error) {
    err << name << ": " << error.what() << "\n";
    return kExitFailed;
  }
}

int Program::Run() {
  // Capture leaves before the checks below, so it needs neither a script or frame limit nor a
  // store key.
  if (options_.scene == "capture") return RunCapture();
  // A demo is headless by itself. This has to be set before PrepareEnvironment and the choice of
  // host read it.
  headless_ = options_.headless || options_.demo;
  if (headless_ && !options_.script && !options_.frames && !options_.demo) {
    err_ << "dice-table: --headless needs --script FILE, --frames N or --demo (it has no window to close)\n"
         << CommandLine::Usage("dice-table");
    return kExitUsage;
  }
  if (StoreKeySetting::Lookup storeKey = StoreKeySetting::Find(); !storeKey.key) {
    err_ << "dice-table: no usable store key: " << storeKey.problem << "; " << StoreKeySetting::Requirement() << "\n";
    return kExitUsage;
  }
  // Parsed before the environment is prepared, so a script with an error ends the run before the
  // data folder is created or a scene is built.
  std::optional<ScriptDriver::Parsed> commands = LoadCommands();
  if (commands && !commands->ok()) {
    err_ << "dice-table: " << commands->error << "\n";
    return kExitFailed;
  }
  if (!PrepareEnvironment()) return kExitFailed;
  BuildScene();

  // The driver is owned here because the hosts only borrow the raw pointer and Finish still reads
  // its state after the loop. It stays null without a script or demo, which all three accept.
  std::unique_ptr<ScriptDriver> driver;
  if (commands) driver = std::make_unique<ScriptDriver>(*scene_, std::move(commands->commands));
  int code = headless_ ? RunHeadless(driver.get()) : RunWindow(driver.get());
  if (code != kExitOk) return code;
  return Finish(driver.get());
}

// The demo wins when a script is given too. An empty result means there is nothing to drive, which
// differs from a script that failed to parse.
std::optional<ScriptDriver::Parsed> Program::LoadCommands() {
  if (options_.demo) return ScriptDriver::Parse(kDemoScript);
  if (options_.script) return ScriptDriver::Load(*options_.script);
  return std::nullopt;
}

bool Program::PrepareEnvironment() {
  // The prefs are closed before the data path may change under them.
  engine::Prefs::Close();
  if (options_.dataDir) {
    if (std::string error; !engine::SafeFile::CreateFolders(*options_.dataDir, engine::PrefsDatabase::kFolderMode, error)) {
      err_ << "dice-table: cannot use the data folder " << options_.dataDir->string() << ": " << error << "\n";
      return false;
    }
    engine::Application::SetPersistentDataPath(*options_.dataDir);
  }
  if (options_.debug) engine::Application::SetDebugBuild(true);
  if (options_.lang) OrinLocalize::SetSystemLanguage(engine::Localization::LanguageForCode(*options_.lang));
  // Headless runs default to a fixed seed of 1 and a delta of 1/60, so 60 frames make one second
  // of game time and a run can be repeated; a window gets a random seed and a delta of 0. An
  // explicit option overrides either default.
  seed_ = options_.seed.value_or(headless_ ? kHeadlessSeed : std::random_device{}());
  fixedDelta_ = options_.fixedDt.value_or(headless_ ? kHeadlessDelta : 0.0f);
  // The reset precedes the camera, permission and screen settings, so that it cannot undo what
  // this run chooses.
  ResetProcessState();
  UseCamera(options_.camera);
  PresetCameraPermission(options_.cameraPermission);
  engine::Screen::SetSize(options_.screenWidth, options_.screenHeight);
  engine::Screen::SetSafeAreaInsets(options_.safeAreaTop, options_.safeAreaBottom);
  engine::ads::MobileAds::UseProvider(AdProviderFor(options_.ads));
  OpenAudio();
  return true;
}

// A window plays through the default output; a headless run is silent unless a driver is
// named. Every play is recorded from here on either way.
void Program::OpenAudio() {
  // Closing and clearing first keeps an earlier run's output and recorded plays out of this one.
  engine::AudioOutput::Close();
  engine::AudioOutput::ClearPlays();
  if (options_.audioDriver) {
    engine::AudioOutput::Open(*options_.audioDriver);
  } else if (!headless_) {
    engine::AudioOutput::Open();
  }
}

void Program::BuildScene() {
  scene_ = std::make_unique<engine::Scene>(seed_);
  scene_->MakeCurrent();
  // The scenario scene returns early, so the dice set, tutorial and demo handling below apply to
  // the table only.
  if (options_.scene == "scenario") {
    ScenarioSceneOptions scenario;
    if (options_.setting) scenario.urlGame = *options_.setting;
    scenario.isDebugBoot = options_.debugBoot;
    BuildScenarioScene(*scene_, scenario);
    return;
  }
  BuildTableScreen(*scene_, tableOptions_);
  // Stored before the controller starts, so that it stands exactly these dice.
  if (options_.diceSet) DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, *options_.diceSet);
  if (options_.skipTutorial) {
    if (OrinSave* save = OrinSave::GetInstance()) DiceMain::StoreTutorialPlayed(*save);
  }
  // A demonstration roll is no start of the user's: it leaves the tutorial for the next run,
  // and neither counts towards the review question nor asks it.
  if (DiceMain* main = scene_->FindObjectOfType<DiceMain>(); main && options_.demo) {
    main->isTutorialDeferred = true;
    main->bootOnce = true;
  }
}

// The icon capture tool draws offscreen, with or without --headless.
int Program::RunCapture() {
  // Set before PrepareEnvironment, so that capture gets the headless seed, delta and silent audio
  // by default.
  headless_ = true;
  if (!PrepareEnvironment()) return kExitFailed;
  scene_ = std::make_unique<engine::Scene>(seed_);
  scene_->MakeCurrent();
  return CaptureRun::Run(*scene_, fixedDelta_, options_.frames, out_, err_) == 0 ? kExitOk : kExitFailed;
}

int Program::RunHeadless(ScriptDriver* driver) {
  engine::HeadlessHost host(*scene_, fixedDelta_);
  // Frames are paced only while an audio output is open.
  host.SetPaced(engine::AudioOutput::IsOpen());
  host.beforeFrame = [driver] { return !driver || driver->BeforeFrame(); };
  // Without --frames the limit is -1 and the script has to end the loop; Run has already refused a
  // headless run that has neither.
  host.Run(options_.frames.value_or(-1));
  return kExitOk;
}

int Program::RunWindow(ScriptDriver* driver) {
  engine::WindowHost::Options window;
  window.width = options_.screenWidth;
  window.height = options_.screenHeight;
  auto host = std::make_unique<engine::WindowHost>(*scene_, window, fixedDelta_);
  if (!host->Open()) {
    err_ << "dice-table: cannot open the window: " << host->error() << " (try --headless)\n";
    return kExitFailed;
  }
  // Device sensors and the launching of links are switched on only here, once the window is open;
  // a headless run does neither.
  engine::Accelerometer::UseDeviceSensors();
  engine::UrlOpener::SetLaunching(true);
  // Once the script is through, the window stays for the user until it is closed.
  host->beforeFrame = [driver] {
    // BeforeFrame is called on every frame, even after the script is through. When it returns
    // false, the loop goes on only if the script finished without asking to quit; a failed script
    // or a quit request ends it.
    return !driver || driver->BeforeFrame() || (driver->finished() && !driver->quitRequested());
  };
  host->Run(options_.frames.value_or(-1));
  return kExitOk;
}

// Failure is tested first, so a failed step is reported with its own error and not as an early
// end. Without a driver the run simply counts as done.
int Program::Finish(const ScriptDriver* driver) {
  if (driver && driver->failed()) {
    err_ << "dice-table: " << (options_.script ? options_.script->string() + ": " : "") << driver->error() << "\n";
    return kExitFailed;
  }
  // The loop stopped with commands left. With --frames 120 the reason reads "after 120 frames",
  // otherwise "early". A demo fails then, as it has no result to print; a script only gets the
  // message and the exit code stays 0.
  if (driver && !driver->finished() && !driver->quitRequested()) {
    std::string reason = options_.frames ? "after " + std::to_string(*options_.frames) + " frames" : "early";
    if (options_.demo) {
      err_ << "dice-table: the run ended " << reason << ", before the demo roll had its result\n";
      return kExitFailed;
    }
    err_ << "dice-table: the run ended " << reason << ", at line " << driver->currentLine() << " of the script\n";
  }
  if (options_.demo) PrintDemoResult();
  return kExitOk;
}

void Program::PrintDemoResult() const {
  const DiceMain* main = scene_->FindObjectOfType<DiceMain>();
  if (!main) return;
  int index = 0;
  for (const auto& data : main->CurrentDice().DiceList()) {
    const DiceResourceData& entry = data->ResourceData();
    const Die* die = data->GetDie();
    // Dice are numbered from 1. The face shown comes from the die on the table, or is 0 where the
    // entry has none, while the counted value comes from the entry itself.
    out_ << "die " << ++index << ": " << ToString(entry.type) << " " << ToString(entry.matType) << " "
         << ToString(entry.color) << " " << ToString(entry.fontType) << " shows " << (die ? die->value : 0)
         << ", counts " << data->GetValue() << "\n";
  }
  out_ << "total: " << main->CurrentDice().GetTotal() << "\n";
}
