#include "engine/device/web/BrowserCamera.h"

#include <emscripten.h>

#include "engine/device/Permission.h"

namespace engine {
namespace {

// The page's one camera, shared by every stream: "closed", "opening", "open", "refused" (the
// user or the site's settings said no) or "missing" (no camera, or none that would start).
// A request (ask) reports its outcome in `answer`; an opening that no request asked for and
// that the browser refuses sets `withdrawn`.
EM_JS(void, InstallBrowserCamera, (), {
  Module.diceCamera = {
    state: "closed", asked: false, answer: null, withdrawn: false,
    stream: null, video: null, canvas: null, fresh: false, lastTime: -1,
    offered() { return !!(navigator.mediaDevices && navigator.mediaDevices.getUserMedia) && this.state !== "missing"; },
    ask() {
      this.asked = true;
      // The user may have changed the site's settings since: the browser is asked again.
      if (this.state === "refused" || this.state === "missing") this.state = "closed";
      if (this.state === "open") this.settle(true);
      else if (this.state !== "opening") this.open();
    },
    settle(granted) {
      if (this.asked) this.answer = granted ? "granted" : "refused";
      else if (!granted && this.state === "refused") this.withdrawn = true;
      this.asked = false;
    },
    open() {
      if (this.state === "opening" || this.state === "open") return;
      if (!this.offered()) { this.state = "missing"; this.settle(false); return; }
      this.state = "opening";
      const video = {facingMode: "user", width: {ideal: 320}, height: {ideal: 240}};
      navigator.mediaDevices.getUserMedia({audio: false, video}).then((stream) => {
        if (this.state !== "opening") {  // closed while the browser asked
          stream.getTracks().forEach((track) => track.stop());
          this.settle(true);
          return;
        }
        this.state = "open";
        this.stream = stream;
        this.show(stream);
        this.settle(true);
      }).catch((error) => {
        const refused = error.name === "NotAllowedError" || error.name === "SecurityError";
        this.state = refused ? "refused" : "missing";
        console.warn("camera: the browser gave no camera: " + error.name + ": " + error.message);
        this.settle(false);
      });
    },
    show(stream) {
      // In the document (the browser hands frames only to a video that takes part in its
      // rendering) but never seen: the picture is only sampled.
      const video = this.video = document.createElement("video");
      video.muted = true;
      video.playsInline = true;
      video.setAttribute("aria-hidden", "true");
      video.style.cssText = "position:fixed;left:0;top:0;width:2px;height:2px;opacity:0;pointer-events:none";
      document.body.appendChild(video);
      video.srcObject = stream;
      video.play().catch(() => {});
      this.fresh = false;
      this.lastTime = -1;
      if (video.requestVideoFrameCallback) {
        const arrived = () => {
          if (this.video !== video) return;
          this.fresh = true;
          video.requestVideoFrameCallback(arrived);
        };
        video.requestVideoFrameCallback(arrived);
      }
    },
    close() {
      if (this.stream) this.stream.getTracks().forEach((track) => track.stop());
      if (this.video) this.video.remove();
      this.stream = null;
      this.video = null;
      if (this.state === "open" || this.state === "opening") this.state = "closed";
    },
    // The newest frame, when one came since the last read, as RGBA of width x height.
    read(pixels, width, height) {
      const video = this.video;
      if (!video || video.readyState < 2 || !video.videoWidth) return false;
      if (video.requestVideoFrameCallback) {
        if (!this.fresh) return false;
        this.fresh = false;
      } else {
        if (video.currentTime === this.lastTime) return false;
        this.lastTime = video.currentTime;
      }
      if (!this.canvas || this.canvas.width !== width || this.canvas.height !== height) {
        this.canvas = document.createElement("canvas");
        this.canvas.width = width;
        this.canvas.height = height;
        this.context = this.canvas.getContext("2d", {willReadFrequently: true});
      }
      this.context.drawImage(video, 0, 0, width, height);
      HEAPU8.set(this.context.getImageData(0, 0, width, height).data, pixels);
      return true;
    },
  };
});

EM_JS(int, BrowserCameraOffered, (), { return Module.diceCamera.offered() ? 1 : 0; });
EM_JS(void, AskForBrowserCamera, (), { Module.diceCamera.ask(); });

// 0: the camera will not start; 1: it is open or opening.
EM_JS(int, StartBrowserCamera, (), {
  const camera = Module.diceCamera;
  if (camera.state === "refused" || camera.state === "missing") return 0;
  camera.open();
  return 1;
});

EM_JS(void, StopBrowserCamera, (), { Module.diceCamera.close(); });

EM_JS(int, ReadBrowserCamera, (void* pixels, int width, int height), {
  return Module.diceCamera.read(pixels, width, height) ? 1 : 0;
});

// 0: nothing new; 1: a request was granted; 2: a request was refused; 3: an earlier grant was
// refused by the browser.
EM_JS(int, TakeBrowserCameraAnswer, (), {
  const camera = Module.diceCamera;
  const answer = camera.answer;
  camera.answer = null;
  if (answer) return answer === "granted" ? 1 : 2;
  if (!camera.withdrawn) return 0;
  camera.withdrawn = false;
  return 3;
});

class BrowserStream : public CameraStream {
 public:
  BrowserStream(int width, int height) : width_(width), height_(height) {}

  bool Start() override { return StartBrowserCamera() != 0; }
  void Stop() override { StopBrowserCamera(); }

  bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) override {
    if (ReadBrowserCamera(frame_.data(), width_, height_) == 0) return false;
    pixels = frame_;
    width = width_;
    height = height_;
    return true;
  }

 private:
  int width_;
  int height_;
  std::vector<Color32> frame_ = std::vector<Color32>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
};

}  // namespace

BrowserCamera::BrowserCamera() {
  InstallBrowserCamera();
  Permission::UseSystemDialog(Permission::Camera, [] { AskForBrowserCamera(); });
}

BrowserCamera::~BrowserCamera() {
  Permission::UseSystemDialog(Permission::Camera, nullptr);
  StopBrowserCamera();
}

std::vector<WebCamDevice> BrowserCamera::Devices() {
  if (BrowserCameraOffered() == 0) return {};
  return {WebCamDevice{kDeviceName, true}};
}

std::unique_ptr<CameraStream> BrowserCamera::Open(const std::string& deviceName, int width, int height) {
  if (deviceName != kDeviceName || width <= 0 || height <= 0) return nullptr;
  return std::make_unique<BrowserStream>(width, height);
}

void BrowserCamera::Advance(float) {
  switch (TakeBrowserCameraAnswer()) {
    case 1: Permission::AnswerPrompt(Permission::Answer::Allow); break;
    case 2: Permission::AnswerPrompt(Permission::Answer::Deny); break;
    case 3: Permission::Forget(Permission::Camera); break;
    default: break;
  }
}

}  // namespace engine
