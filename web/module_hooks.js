// Linked after the game's own JavaScript (--post-js): the page's way into the running game.
//
//   Module.scenario("get #Player.position")  -> {status: "ok", output: "#Player.position = (0, 0)"}
//       one scenario line, as `emberwood --script` runs it; status "expect-failed" or "error"
//       comes with the reason in output, which starts with `where` when given ("death.scn:12")
//   Module.startHeadless()  the page swaps the game for a fresh headless one, as
//                        `emberwood --headless --script` starts: no sound, no stored settings,
//                        the 540 x 960 screen, frames only from scenario lines (reload to play)
//   Module.rectOf("Canvas/Play")  -> {x, y, width, height} in CSS pixels from the canvas's
//                        top-left corner (where to tap), or null; right also while the canvas
//                        has just changed its size and the game lays out anew
//   Module.framesDrawn()  frames the game has drawn since it started
//   Module.replay("/tests/run.record")  -> {status: "ok" | "parted" | "refused", output}: the
//                        run record at that path of Module.FS played headless beside the game,
//                        as `emberwood --replay` plays it
//   Module.watchState()  -> {status: "none" | "watching" | "ended" | "stopped", hashes, pace,
//                        output}: the saved run the title's "Watch a run" is playing, the state
//                        hashes it has checked, and why it stopped when its state parted
//   Module.FS            the browser's file system (the data lies in /data): a test writes the
//                        scene files its scenarios load there and FS.chdir()s to their folder
Module["scenario"] = function (line, where) {
  return JSON.parse(ccall("ember_scenario", "string", ["string", "string"], [String(line), String(where || "page")]));
};

Module["startHeadless"] = function () {
  ccall("ember_start_headless", null, [], []);
};

Module["rectOf"] = function (path) {
  var r = JSON.parse(ccall("ember_rect", "string", ["string"], [String(path)]));
  if (!r) return null;
  // CSS pixels per pixel of the screen the game laid its interface out on: the canvas's size
  // changes a frame or two before the game's screen takes it.
  var scale = document.getElementById("canvas").clientWidth / r.screenWidth;
  return {x: r.x * scale, y: r.y * scale, width: r.width * scale, height: r.height * scale};
};

//   Module.heapBytes()   the size of the game's memory now, bytes
Module["heapBytes"] = function () {
  return HEAP8.buffer.byteLength;
};

Module["framesDrawn"] = function () {
  return ccall("ember_frames_drawn", "number", [], []);
};

Module["replay"] = function (path) {
  return JSON.parse(ccall("ember_replay", "string", ["string"], [String(path)]));
};

Module["watchState"] = function () {
  return JSON.parse(ccall("ember_watch_state", "string", [], []));
};

// The page's side of the panels' "Save replay" and the title's "Watch a run"
// (src/platform/device/web/page_files.cpp): a download of the saved run, and the file picker,
// whose file is written into Module.FS (no more of it than the game would read) and handed to
// the game by its path.
Module["offerDownload"] = function (name, bytes) {
  var url = URL.createObjectURL(new Blob([bytes], {type: "application/gzip"}));
  var link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
};

Module["pickFile"] = function (maxBytes) {
  var input = document.createElement("input");
  input.type = "file";
  input.addEventListener("change", function () {
    var file = input.files && input.files[0];
    if (!file) return;
    file.slice(0, maxBytes + 1).arrayBuffer().then(function (buffer) {
      var path = "/tmp/watched.replay";
      FS.writeFile(path, new Uint8Array(buffer));
      ccall("ember_watch_file", null, ["string"], [path]);
    });
  });
  input.click();
};
