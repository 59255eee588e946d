// The browser build on a phone-sized page in headless Chromium: it loads, the interface keeps
// clear of the phone's notch and home bar, a tap on Play starts the level, a drag on the
// joystick moves the mage, a second finger presses pause meanwhile, the phone's Back and
// Escape pause and resume the run (on the death and end panels Back goes to the title, and on
// the title it leaves the page), the page in the
// background brings up the pause panel, which waits for Resume, a thumb steering when an upgrade
// offer opens picks no card, the layout follows a turn to landscape, a pinch, a double tap, a
// long press and a pull leave the page as it is, Enter presses Play, a gamepad rings, presses,
// steers and (unplugged) pauses, a hurt vibrates the phone unless switched off, a player's page prints no
// development lines, the stored settings live in local storage, a run reloaded mid-way comes
// back through the title's Resume run, a second build on the server takes over from the title or
// at the visit after a run (whole, never mixed with the first), a run record made natively
// replays in the page to its state hashes, and every scenario file gives the same output in the
// page as in the native game. Registered with ctest as web.browser (./test).
//
//   node tests/web/browser_test.mjs --site build/web/site --emberwood build/test/emberwood \
//        --out build/test/web [--chromium PATH] [--only PART,...] SCENARIO.scn...
//
// Every wait is bounded and says what it waited for when it gives up; a part that fails prints
// the state of its page (the stick, the mage, the clock, the panels) as its context closes, and
// a part that does not end within kPartSeconds (a scenario file within kScenarioFileSeconds) fails
// with that state instead of hanging the run.
//
// Keeps in --out: phone.png (the level on the phone page with a notch and a home bar drawn
// over it, as docs/phone.png shows it), phone-landscape.png, and frame_rate.txt (the page's
// frames per second in this headless browser).
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import { chromium } from "playwright-core";


// A phone in portrait: 390 x 844 CSS pixels at 3 device pixels each, fingers, no mouse.
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kPixelRatio = 2;  // what the game draws at unless the player asks for the full resolution
const kLoadSeconds = 60;     // a cold start: fetch, compile, bake the atlas, render the sounds
const kLevelSeconds = 10;    // the menu fades out for 3 s before the level loads
const kFrameRateSeconds = 3;
const kScreenshotSeconds = 14;  // into the level: the first undead have closed in
// The longest a part may take (the slowest, the slow phone's, takes about 25 s on a quiet
// machine, 26 s loaded); the scenario files, a page each, are bounded one by one (about 6 s each
// on a quiet machine, 20 s loaded).
const kPartSeconds = 150;
const kScenarioFileSeconds = 120;
// What a notched phone's browser gives the page as safe-area insets, CSS pixels: the notch and
// the status bar at the top and the home bar at the bottom in portrait; turned round, the notch
// at a side (the browser insets both) and a slimmer home bar.
const kPortraitInsets = { top: 47, right: 0, bottom: 34, left: 0 };
const kLandscapeInsets = { top: 0, right: 47, bottom: 21, left: 47 };

const failures = [];
let passed = 0;

function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (ok) passed++;
  else failures.push(what);
}

function parseArguments(argv) {
  const options = { scenarios: [] };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a.startsWith("--")) options[a.slice(2)] = argv[++i];
    else options.scenarios.push(a);
  }
  for (const needed of ["site", "emberwood", "out"]) {
    if (!options[needed]) throw new Error(`missing --${needed} (see the top of ${path.basename(fileURLToPath(import.meta.url))})`);
  }
  for (const where of ["site", "emberwood", "out"]) options[where] = path.resolve(options[where]);
  if (!fs.existsSync(path.join(options.site, "emberwood.wasm")))
    throw new Error(`${options.site} holds no browser build: ./test builds it (build/web)`);
  return options;
}

// Users' browsers are not always Debian's: a setting first, then the PATH.
function findChromium(setting) {
  if (setting) return setting;
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  throw new Error("no chromium on PATH: apt-get install chromium (or pass --chromium PATH)");
}

// The site as ./play --web serves it (web/serve.py), on a free port of this machine.
const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function serve(site) {
  const port = await freePort();
  const server = spawn("python3", [path.join(kRoot, "web/serve.py"), "--site", site, "--port", String(port)],
                       { stdio: ["ignore", "pipe", "inherit"] });
  await within(kLoadSeconds, "web/serve.py's start", new Promise((resolve, reject) => {
    server.stdout.once("data", resolve);
    server.once("exit", (code) => reject(new Error(`web/serve.py stopped (exit ${code})`)));
  }));
  return { url: `http://127.0.0.1:${port}/`, close: () => server.kill() };
}

// A fresh browser context (its own storage, its own service worker), which remembers how many
// checks had failed when it opened, so that closeContext shows its pages' state after a failure.
async function newContext(browser) {
  const context = await within(kCloseSeconds, "a new browser context", browser.newContext(kPhone));
  context.setDefaultNavigationTimeout(kLoadSeconds * 1000);  // a page load is a cold start, even a second visit's
  context.emberFailuresAtOpen = failures.length;
  openContexts.add(context);
  return context;
}

// Closes a context, once every page in it has been shown if a check failed meanwhile. Chromium
// has hung for ever closing a context with a live service worker (the game's page registers one
// as it loads, which fetches the whole site): every game page still open lets its worker keep
// the site and then unregisters it, so that the worker ends with the page (a page that left the
// game did so before it left); the pages close one by one, then the context. A context Chromium
// still does not close in time is left to the browser's own close at the end, with a line
// saying so: the game is long gone from it, and the parts after it run in contexts of their own.
async function closeContext(context, what) {
  if (!openContexts.delete(context)) return;
  if (failures.length > context.emberFailuresAtOpen) for (const page of context.pages()) await printPageState(page);
  try {
    for (const page of context.pages()) {
      if (page.url().startsWith("http")) {
        await untilWorkerKeeps(page);
        await within(kCloseSeconds, "the service worker's unregistration",
                     page.evaluate(async () => { for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister(); }));
      }
      await within(kCloseSeconds, `closing the ${what} page`, page.close());
    }
    await within(kCloseSeconds, `closing the ${what} page's browser context`, context.close());
  } catch (e) {
    console.log(`     NOTE ${e.message}: the context is left to the browser's close`);
  }
}

async function openPhonePage(browser, url, storedSettings = null) {
  const context = await newContext(browser);
  if (storedSettings) await context.addInitScript((text) => localStorage.setItem("emberwood.settings", text), storedSettings);
  const page = await context.newPage();
  const console_ = [];
  page.on("console", (m) => console_.push(m.text()));
  page.on("pageerror", (e) => console_.push("page error: " + e.message));
  await page.goto(url, { timeout: kLoadSeconds * 1000 });
  try {
    await page.waitForFunction(() => window.emberwoodReady, null, { timeout: kLoadSeconds * 1000 });
  } catch (e) {
    const status = await page.locator("#status").textContent();
    throw new Error(`the game did not start in ${kLoadSeconds} s; the page says "${status}"\n  ${console_.join("\n  ")}`);
  }
  return { context, page, console_ };
}

// The page reads env(safe-area-inset-*) through these variables (web/index.html).
function setInsets(page, insets) {
  return page.evaluate((i) => {
    for (const side of ["top", "right", "bottom", "left"])
      document.documentElement.style.setProperty(`--safe-${side}`, `${i[side]}px`);
  }, insets);
}

// For the screenshot: the notch and the home bar as a phone draws them over the page.
function drawPhoneFurniture(page, insets) {
  return page.evaluate((i) => {
    document.querySelectorAll(".phone-furniture").forEach((e) => e.remove());
    const add = (style) => {
      const e = document.createElement("div");
      e.className = "phone-furniture";
      e.style.cssText = "position: fixed; pointer-events: none; z-index: 9; " + style;
      document.body.appendChild(e);
    };
    if (i.top > 0) add(`left: 50%; top: 0; width: 160px; height: ${i.top - 13}px; margin-left: -80px; background: #000; border-radius: 0 0 20px 20px;`);
    if (i.left > 0) add(`left: 0; top: 50%; width: ${i.left - 13}px; height: 160px; margin-top: -80px; background: #000; border-radius: 0 20px 20px 0;`);
    if (i.bottom > 0) add(`left: 50%; bottom: 8px; width: 134px; height: 5px; margin-left: -67px; background: #fff; border-radius: 3px; opacity: 0.85;`);
  }, insets);
}

// Interface pieces that must keep inside the safe area, CSS pixels from the page's top-left.
async function keptInside(page, paths, insets, what) {
  const view = page.viewportSize();
  const outside = [];
  for (const p of paths) {
    const r = await page.evaluate((path) => Module.rectOf(path), p);
    if (!r || r.x < insets.left - 0.5 || r.y < insets.top - 0.5 || r.x + r.width > view.width - insets.right + 0.5 ||
        r.y + r.height > view.height - insets.bottom + 0.5)
      outside.push(`${p} at ${r ? [r.x, r.y, r.width, r.height].map((v) => v.toFixed(1)).join(", ") : "nowhere"}`);
  }
  check(outside.length === 0, what, outside.join("; "));
}

function scenario(page, line) {
  return page.evaluate((l) => Module.scenario(l), line);
}

function parseVector(output) {
  const m = /\(([-\d.e+]+), ([-\d.e+]+)\)/.exec(output);
  return m ? { x: Number(m[1]), y: Number(m[2]) } : null;
}

function parseNumber(output) {
  const m = /= ([-\d.e+]+)$/.exec(output);
  return m ? Number(m[1]) : NaN;
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A slow machine draws this page at a few frames a second: what a touch or an event changes is
// waited for, up to a few seconds, rather than expected after a fixed pause. A wait that runs out
// says so, with what it waited for and the last value read; the check after it fails on that
// value.
const kSettleSeconds = 5;
async function settle(read, done, what, seconds = kSettleSeconds) {
  const deadline = Date.now() + seconds * 1000;
  let value = await read();
  while (!done(value) && Date.now() < deadline) {
    await pause(50);
    value = await read();
  }
  if (!done(value)) console.log(`     waited ${seconds} s for ${what} in vain; last read: ${JSON.stringify(value)}`);
  return value;
}

async function nextFrames(page, count) {
  const first = await page.evaluate(() => Module.framesDrawn());
  await settle(() => page.evaluate(() => Module.framesDrawn()), (n) => n >= first + count, `${count} frames drawn`);
}

// A promise given `seconds` to settle: past that, an error that names what was waited for.
const kCloseSeconds = 30;
function within(seconds, what, promise) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not finish within ${seconds} s`)), seconds * 1000);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

const openContexts = new Set();

// What a failure needs to show its cause: the stick, the mage, the clocks, the panels, the
// frames, and whether the page is shown and focused. Bounded: a page that hangs says so.
const kStateLines = ["get Canvas/Joystick:JoystickMovement.joystickVec", "get #Player.position", "get Clock:Contador.fTimer",
                     "get Canvas/Play.active", "get Canvas/PausePanel.active", "get Canvas/DeathPanel.active",
                     "get UpgradeCanvas/Panel.active", "get SettingsCanvas/Settings.active"];
async function printPageState(page) {
  try {
    const state = await within(10, "reading the page's state", page.evaluate((lines) => {
      const out = lines.map((l) => { try { return Module.scenario(l).output; } catch (e) { return `${l}: ${e}`; } });
      out.push(`frames drawn ${typeof Module.framesDrawn === "function" ? Module.framesDrawn() : "?"}, ` +
               `${document.visibilityState}, focused ${document.hasFocus()}, at ${performance.now().toFixed(0)} ms, ` +
               `stored settings ${localStorage.getItem("emberwood.settings")}`);
      return out;
    }, kStateLines));
    console.log(`     the page ${page.url()} then:\n       ${state.join("\n       ")}`);
  } catch (e) {
    console.log(`     the page ${page.url()} could not be read: ${e.message}`);
  }
}


const centre = (r) => ({ x: r.x + r.width / 2, y: r.y + r.height / 2 });

// Fingers through the DevTools protocol (Playwright's own touchscreen only taps): for a
// touchStart or touchMove `fingers` are all the fingers on the glass, for a touchEnd the ones
// lifted.
function touch(cdp, type, fingers) {
  return cdp.send("Input.dispatchTouchEvent", { type, touchPoints: fingers.map((f) => ({ x: f.x, y: f.y, id: f.id })) });
}

async function drag(cdp, finger, to, steps) {
  const from = { ...finger };
  for (let i = 1; i <= steps; i++) {
    finger.x = from.x + ((to.x - from.x) * i) / steps;
    finger.y = from.y + ((to.y - from.y) * i) / steps;
    await touch(cdp, "touchMove", [finger]);
    await pause(16);
  }
}

async function startLevel(page) {
  const menu = await scenario(page, "get Canvas/Play.active");
  check(menu.status === "ok" && menu.output.endsWith("= true"), "the title screen shows Play", menu.output);
  const play = centre(await page.evaluate(() => Module.rectOf("Canvas/Play")));
  await page.touchscreen.tap(play.x, play.y);
  const deadline = Date.now() + kLevelSeconds * 1000;
  while (Date.now() < deadline) {
    const r = await scenario(page, "get #Player.position");
    if (r.status === "ok") return parseVector(r.output);
    await page.waitForTimeout(100);
  }
  return null;
}

// Right and a little up from where the finger lands on the joystick's area; then a second
// finger taps pause while the first still steers.
async function steerAndPause(page, cdp, start) {
  const stick = await page.evaluate(() => Module.rectOf("Canvas/Joystick"));
  const steering = { id: 1, x: stick.x + stick.width / 2, y: stick.y + stick.height * 0.6 };
  await touch(cdp, "touchStart", [steering]);
  await drag(cdp, steering, { x: steering.x + 60, y: steering.y - 30 }, 8);
  await pause(1200);
  const end = parseVector((await scenario(page, "get #Player.position")).output);
  check(end && end.x - start.x > 1 && end.y - start.y > 0.2, "a drag on the joystick runs the mage right and up",
        `from (${start.x}, ${start.y}) to (${end?.x}, ${end?.y})`);

  const tapping = { id: 2, ...centre(await page.evaluate(() => Module.rectOf("Canvas/Hud/PauseButton"))) };
  await touch(cdp, "touchStart", [steering, tapping]);
  await pause(50);
  await touch(cdp, "touchEnd", [tapping]);
  const read = (line) => async () => (await scenario(page, line)).output;
  const panel = await settle(read("get Canvas/PausePanel.active"), (o) => o.endsWith("= true"), "the pause panel");
  const still = await read("get Canvas/Joystick:JoystickMovement.joystickVec")();
  check(panel.endsWith("= true") && !/= \(0, 0\)/.test(still),
        "a second finger taps pause while the first keeps the joystick", `${panel}; ${still}`);

  await touch(cdp, "touchEnd", [steering]);
  const released = await settle(read("get Canvas/Joystick:JoystickMovement.joystickVec"), (o) => /= \(0, 0\)/.test(o), "the stick let go");
  check(/= \(0, 0\)/.test(released), "lifting the steering finger lets go of the joystick", released);
  const resume = centre(await page.evaluate(() => Module.rectOf("Canvas/PausePanel/Card/Resume")));
  await page.touchscreen.tap(resume.x, resume.y);
  const closed = await settle(read("get Canvas/PausePanel.active"), (o) => o.endsWith("= false"), "the pause panel to close");
  check(closed.endsWith("= false"), "Resume closes the pause panel", closed);
}

// How many upgrade cards the run has picked, all kinds together.
async function picks(page) {
  let sum = 0;
  for (const kind of ["MaxHealth", "Damage", "Reload", "Speed", "Bear", "Rats", "Deer", "Cat", "Wolf"])
    sum += parseNumber((await scenario(page, `get Upgrades:ButtonScript.times${kind}`)).output);
  return sum;
}

// A level-up while the thumb steers (its experience handed out through the page's scenario hook):
// the joystick lets go, and the thumb dragged on over a card, held there past the cards' moment
// and lifted picks nothing. A tap on a card then picks it, and the mage stands until a new touch.
async function steeringThumbPicksNothing(page, cdp) {
  const read = (line) => async () => (await scenario(page, line)).output;
  const steeringVec = read("get Canvas/Joystick:JoystickMovement.joystickVec");
  const offer = read("get UpgradeCanvas/Panel.active");
  const stick = await page.evaluate(() => Module.rectOf("Canvas/Joystick"));
  const thumb = { id: 3, x: stick.x + stick.width / 2, y: stick.y + stick.height * 0.6 };
  await touch(cdp, "touchStart", [thumb]);
  await drag(cdp, thumb, { x: thumb.x + 50, y: thumb.y - 20 }, 6);
  const steered = await settle(steeringVec, (o) => !/= \(0, 0\)/.test(o), "the stick to steer");
  await scenario(page, "call Levels:PowerUpScript.getXp 1000");
  const opened = await settle(offer, (o) => o.endsWith("= true"), "the upgrade offer");
  const letGo = await settle(steeringVec, (o) => /= \(0, 0\)/.test(o), "the stick let go");
  const card = centre(await page.evaluate(() => Module.rectOf("UpgradeCanvas/Panel/Cards/Slot2")));
  await drag(cdp, thumb, card, 8);
  await pause(800);  // the cards take presses 0.4 s after they show
  await touch(cdp, "touchEnd", [thumb]);
  await nextFrames(page, 3);
  const stillOpen = await offer();
  const none = await picks(page);
  check(!/= \(0, 0\)/.test(steered) && opened.endsWith("= true") && /= \(0, 0\)/.test(letGo) &&
        stillOpen.endsWith("= true") && none === 0,
        "a thumb steering when the offer opens lets go of the joystick, and lifted over a card picks nothing",
        `${steered}; ${opened}; ${letGo}; after the lift ${stillOpen}, ${none} picks`);
  await page.touchscreen.tap(card.x, card.y);
  const closed = await settle(offer, (o) => o.endsWith("= false"), "the offer to close");
  await nextFrames(page, 3);
  const one = await picks(page);
  const stands = await steeringVec();
  check(closed.endsWith("= false") && one === 1 && /= \(0, 0\)/.test(stands),
        "a tap on a ready card picks it, and the mage stands after the pick", `${closed}, ${one} pick; ${stands}`);
}

// The page as the browser reports it when the player switches apps (hidden) and comes back.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The page as the browser reports it when the player switches apps: the pause panel comes up,
// the survival clock stops, and when the page is back the game waits under the panel for Resume.
async function backgroundPauses(page) {
  const clock = async () => parseNumber((await scenario(page, "get Clock:Contador.fTimer")).output);
  const panel = async () => (await scenario(page, "get Canvas/PausePanel.active")).output;
  await setHidden(page, true);
  await nextFrames(page, 2);
  const hiddenAt = await clock();
  const shown = await panel();
  await pause(500);
  await setHidden(page, false);
  await nextFrames(page, 3);
  await pause(500);
  const backAt = await clock();
  const waiting = await panel();
  check(shown.endsWith("= true") && waiting.endsWith("= true") && backAt === hiddenAt,
        "the page in the background brings up the pause panel, which waits for Resume once it is back",
        `clock ${hiddenAt} hidden, ${backAt} half a second after coming back; ${waiting}`);
  const resume = centre(await page.evaluate(() => Module.rectOf("Canvas/PausePanel/Card/Resume")));
  await page.touchscreen.tap(resume.x, resume.y);
  const runsAt = await settle(clock, (t) => t > backAt, "the clock to run");
  check(runsAt > backAt, "Resume lets the clock run again", `clock ${runsAt}`);
}

// The phone's Back button mid-run pauses instead of leaving the page, and Back on the pause
// panel resumes; Escape does the same, and Enter presses the panel's focused button (Resume).
async function backAndEscape(page) {
  const read = (line) => async () => (await scenario(page, line)).output;
  const panel = read("get Canvas/PausePanel.active");
  const address = page.url();
  await page.goBack({ waitUntil: "commit" });
  const paused = await settle(panel, (o) => o.endsWith("= true"), "the pause panel");
  await page.goBack({ waitUntil: "commit" });
  const resumed = await settle(panel, (o) => o.endsWith("= false"), "the pause panel to close");
  check(paused.endsWith("= true") && resumed.endsWith("= false") && page.url() === address,
        "Back pauses the run and Back again resumes it, and the page stays", `${paused}; ${resumed}; ${page.url()}`);
  await page.keyboard.press("Escape");
  const escaped = await settle(panel, (o) => o.endsWith("= true"), "the pause panel");
  await page.keyboard.press("Escape");
  const again = await settle(panel, (o) => o.endsWith("= false"), "the pause panel to close");
  await page.keyboard.press("Escape");
  await settle(panel, (o) => o.endsWith("= true"), "the pause panel");
  await page.keyboard.press("Enter");
  const entered = await settle(panel, (o) => o.endsWith("= false"), "the pause panel to close");
  check(escaped.endsWith("= true") && again.endsWith("= false") && entered.endsWith("= false"),
        "Escape pauses, a second Escape resumes, and Enter presses Resume", `${escaped}; ${again}; ${entered}`);
}

// Turned round, the canvas takes the new shape at full resolution and the interface lays out
// again: the joystick's area runs along the bottom from the left edge, its ring resting under
// the left thumb, clear of the mage in the middle.
async function turnToLandscape(page) {
  await setInsets(page, kLandscapeInsets);
  await page.setViewportSize({ width: kPhone.viewport.height, height: kPhone.viewport.width });
  const canvas = await settle(() => page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]),
                              (c) => c[0] > c[1], "the canvas turned to landscape");
  await nextFrames(page, 2);  // the interface lays out in the frame after the resize
  const stick = await page.evaluate(() => Module.rectOf("Canvas/Joystick"));
  const ring = await page.evaluate(() => Module.rectOf("Canvas/Joystick/Background"));
  const ringMiddle = ring.x + ring.width / 2;
  check(canvas[0] === kPhone.viewport.height * kPixelRatio && canvas[1] === kPhone.viewport.width * kPixelRatio &&
        Math.abs(stick.x - kLandscapeInsets.left) < 2 && ringMiddle < kPhone.viewport.height / 3 &&
        Math.abs(stick.y + stick.height - (kPhone.viewport.width - kLandscapeInsets.bottom)) < 2,
        "in landscape the canvas and the interface follow, the joystick from the left edge above the home bar, its ring under the left thumb",
        `canvas ${canvas.join(" x ")}, joystick from ${stick.x.toFixed(1)}, its ring at ${ringMiddle.toFixed(1)}, its foot at ${(stick.y + stick.height).toFixed(1)}`);
  await keptInside(page, kHudPaths, kLandscapeInsets, "in landscape the band keeps clear of the notch at the side");
}

// What the speaker is being fed: the samples queued on the game's OpenAL source (Emscripten's
// OpenAL keeps them as Web Audio buffers), or null while no sound was opened.
function queuedSound(page) {
  return page.evaluate(() => {
    if (typeof AL === "undefined" || !AL.currentCtx) return null;
    let peak = 0, sum = 0, count = 0;
    for (const source of Object.values(AL.currentCtx.sources))
      for (const buffer of source.bufQueue)
        for (const v of buffer.audioBuf ? buffer.audioBuf.getChannelData(0) : []) {
          peak = Math.max(peak, Math.abs(v));
          sum += v * v;
          count++;
        }
    return { state: AL.currentCtx.audioCtx.state, peak, rms: Math.sqrt(sum / Math.max(1, count)), count };
  });
}

async function soundStartsWithTheFirstTouch(page, before) {
  check(before === null, "the page stays silent until the first touch");
  // The queue can hold the first quiet moment of the music when the tap lands; give it a second
  // to fill with the tune proper before reading its level.
  let after = await queuedSound(page);
  for (let tries = 0; tries < 20 && !(after && after.rms > 0.003); tries++) {
    await page.waitForTimeout(50);
    after = await queuedSound(page);
  }
  const dB = (v) => (20 * Math.log10(Math.max(v, 1e-9))).toFixed(1);
  check(after && after.state === "running" && after.rms > 0.003 && after.peak <= 1,
        "the tap on Play started the sound, and the level's music reaches the speaker",
        after ? `${after.state}, ${after.count} samples queued, rms ${dB(after.rms)} dBFS, peak ${dB(after.peak)} dBFS` : "no sound opened");
}

async function measureFrameRate(page, out) {
  const frames0 = await page.evaluate(() => Module.framesDrawn());
  await page.waitForTimeout(kFrameRateSeconds * 1000);
  const frames1 = await page.evaluate(() => Module.framesDrawn());
  const fps = (frames1 - frames0) / kFrameRateSeconds;
  fs.writeFileSync(path.join(out, "frame_rate.txt"), `${fps.toFixed(1)} frames per second (headless, ${kPhone.viewport.width}x${kPhone.viewport.height} at ${kPhone.deviceScaleFactor}x, drawn at ${kPixelRatio} pixels a point)\n`);
  console.log(`     the level runs at ${fps.toFixed(1)} frames per second in headless Chromium`);
  check(fps > 0, "the level keeps drawing");
}

const kHudPaths = ["Canvas/Hud/HealthBar", "Canvas/Hud/Clock", "Canvas/Hud/PauseButton", "Canvas/Hud/MuteButton",
                   "ChargeCanvas/ChargeBar", "Canvas/Joystick/Background"];

async function playOnPhone(browser, url, out) {
  const { context, page, console_ } = await openPhonePage(browser, url);
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(canvas[0] === 390 * kPixelRatio && canvas[1] === 844 * kPixelRatio,
        "the canvas draws at 2 pixels a point on the phone's 3", canvas.join(" x "));
  await setInsets(page, kPortraitInsets);
  await nextFrames(page, 2);
  await keptInside(page, ["Canvas/Title", "Canvas/Play", "Canvas/Mute", "Canvas/Settings", "Canvas/Hint"], kPortraitInsets,
                   "the title keeps clear of the notch and the home bar");
  const silentBefore = await queuedSound(page);
  const start = await startLevel(page);
  check(start !== null, "a tap on Play starts the level");
  if (!start) return closeContext(context, "phone");
  await soundStartsWithTheFirstTouch(page, silentBefore);
  const levelStarted = Date.now();
  await keptInside(page, kHudPaths, kPortraitInsets,
                   "the band and the joystick's rest keep clear of the notch and the home bar");
  const corner = (await scenario(page, "get Canvas/DevCorner.active")).output;
  check(corner.endsWith("= false"), "a player's page shows no developer's corner", corner);
  const cdp = await context.newCDPSession(page);
  await steerAndPause(page, cdp, start);
  await backAndEscape(page);
  await backgroundPauses(page);
  await steeringThumbPicksNothing(page, cdp);
  await measureFrameRate(page, out);
  await page.waitForTimeout(Math.max(0, levelStarted + kScreenshotSeconds * 1000 - Date.now()));
  await drawPhoneFurniture(page, kPortraitInsets);
  await page.screenshot({ path: path.join(out, "phone.png") });
  await turnToLandscape(page);
  await drawPhoneFurniture(page, kLandscapeInsets);
  await page.screenshot({ path: path.join(out, "phone-landscape.png") });
  const errors = console_.filter((t) => /error|abort/i.test(t));
  check(errors.length === 0, "the page logged no errors", errors.join("; "));
  const developerLines = console_.filter((t) => /^[abc]$/.test(t));
  check(developerLines.length === 0, "a player's page prints no development lines", developerLines.join(", "));
  await closeContext(context, "phone");
}

// The page reloaded mid-run, as a browser that dropped the tab: the run kept in local storage is
// offered on the title with how far it had come, and Resume plays it back to where it was saved
// and hands it over paused; Resume on the pause panel lets it run on.
async function reloadResumes(browser, url) {
  const { context, page } = await openPhonePage(browser, url);
  const start = await startLevel(page);
  check(start !== null, "a tap on Play starts the level that will be reloaded");
  if (!start) return closeContext(context, "reloaded");
  const clock = async () => parseNumber((await scenario(page, "get Clock:Contador.fTimer")).output);
  const kept = () => page.evaluate(() => localStorage.getItem("emberwood.run") || "");
  // Saves come every 3 s of the game's own real time, slower than the wall's on a slow page.
  for (const deadline = Date.now() + 40000; Date.now() < deadline && (await clock()) < 4.5;) await pause(200);
  const before = await clock();
  const record = await kept();
  check(record.startsWith("emberwood run 1\n") && / #[1-9]\d*:[0-9a-f]{16}\n/.test(record),
        "the run on is kept in local storage as it goes", `${record.length} characters at ${before} s`);
  await page.reload();
  await page.waitForFunction(() => window.emberwoodReady, null, { timeout: kLoadSeconds * 1000 });
  await nextFrames(page, 2);
  const offer = (await scenario(page, "get Canvas/Resume/Text:Label.text")).output;
  check(/"Resume run \(0:0\d\)"$/.test(offer), "after the reload the title offers the kept run", offer);
  const resume = centre(await page.evaluate(() => Module.rectOf("Canvas/Resume")));
  await page.touchscreen.tap(resume.x, resume.y);
  const paused = async () => (await scenario(page, "get Canvas/PausePanel.active")).output;
  let waiting = await paused();
  for (const deadline = Date.now() + 30000; Date.now() < deadline && !waiting.endsWith("= true");) {
    await pause(200);
    waiting = await paused();
  }
  // Saved every 3 s, and once more as the page went away: back within those 3 s of where it
  // was, and at the second the title offered.
  const resumedAt = await clock();
  const offered = Number((/0:(\d\d)/.exec(offer) || [])[1]);
  check(waiting.endsWith("= true") && resumedAt >= before - 3.2 && resumedAt <= before + 1 &&
        Math.abs(Math.floor(resumedAt) - offered) <= 1,
        "Resume brings the run back paused where it was last saved",
        `clock ${resumedAt} s (${before} s shortly before the reload, ${offered} s offered); ${waiting}`);
  const go = centre(await page.evaluate(() => Module.rectOf("Canvas/PausePanel/Card/Resume")));
  await page.touchscreen.tap(go.x, go.y);
  const runsAt = await settle(clock, (t) => t > resumedAt, "the clock to run");
  check(runsAt > resumedAt, "the resumed run goes on after Resume", `clock ${runsAt} s`);
  await closeContext(context, "reloaded");
}

// What a hand does to a phone's page that the game never asked for: two fingers pinch (as the
// browser's own gesture and as raw touches), a thumb taps twice, a finger rests, a drag pulls
// down from the top. None of it zooms, scrolls, reloads, selects or opens a menu, and the
// joystick still steers afterwards.
async function gesturesLeaveThePageAlone(browser, url) {
  const { context, page } = await openPhonePage(browser, url);
  const start = await startLevel(page);
  const cdp = await context.newCDPSession(page);
  await page.evaluate(() => {
    window.emberSamePage = true;  // gone if anything reloaded the page
    window.emberMenus = 0;
    window.addEventListener("contextmenu", (e) => { if (!e.defaultPrevented) window.emberMenus++; });
  });
  const middle = { x: kPhone.viewport.width / 2, y: kPhone.viewport.height / 2 };
  const pinch = { ...middle, scaleFactor: 2.5, gestureSourceType: "mouse" };  // headless Chromium zooms for a trackpad's pinch, not a touch one
  // The same pinch zooms a plain page, so a scale of 1 below is the game page's doing.
  const plain = await context.newPage();
  await plain.setContent('<meta name="viewport" content="width=device-width"><p style="height: 3000px">text</p>');
  await (await context.newCDPSession(plain)).send("Input.synthesizePinchGesture", pinch);
  const plainScale = await plain.evaluate(() => visualViewport.scale);
  await plain.close();
  check(plainScale > 1.5, "a pinch zooms a plain page", `scale ${plainScale}`);
  await page.bringToFront();
  await cdp.send("Input.synthesizePinchGesture", pinch);
  const a = { id: 4, x: middle.x - 20, y: middle.y }, b = { id: 5, x: middle.x + 20, y: middle.y };
  await touch(cdp, "touchStart", [a, b]);
  for (let i = 1; i <= 8; i++) {
    a.x -= 12; b.x += 12;
    await touch(cdp, "touchMove", [a, b]);
    await pause(16);
  }
  await touch(cdp, "touchEnd", [a, b]);
  await cdp.send("Input.synthesizeTapGesture", { ...middle, tapCount: 2, gestureSourceType: "touch" });
  const resting = { id: 6, ...middle };
  await touch(cdp, "touchStart", [resting]);
  await pause(1200);
  await touch(cdp, "touchEnd", [resting]);
  await cdp.send("Input.synthesizeScrollGesture", { x: middle.x, y: 60, yDistance: 400, gestureSourceType: "touch" });
  await nextFrames(page, 3);
  const after = await page.evaluate(() => ({
    scale: visualViewport.scale, scrolled: [scrollX, scrollY, visualViewport.offsetTop], samePage: window.emberSamePage === true,
    selected: String(getSelection()), menus: window.emberMenus,
  }));
  check(after.scale === 1 && after.scrolled.every((v) => v === 0) && after.samePage && after.selected === "" && after.menus === 0,
        "a pinch, a double tap, a long press and a pull from the top neither zoom, scroll, reload, select nor open a menu",
        JSON.stringify(after));
  // The pause panel may have been tapped open by the fingers above: close it.
  if ((await scenario(page, "get Canvas/PausePanel.active")).output.endsWith("= true")) await page.keyboard.press("Escape");
  const from = parseVector((await scenario(page, "get #Player.position")).output) || start;
  const stick = await page.evaluate(() => Module.rectOf("Canvas/Joystick"));
  const steering = { id: 7, x: stick.x + stick.width / 2, y: stick.y + stick.height * 0.6 };
  await touch(cdp, "touchStart", [steering]);
  await drag(cdp, steering, { x: steering.x - 60, y: steering.y }, 8);
  await pause(1200);
  const to = parseVector((await scenario(page, "get #Player.position")).output);
  await touch(cdp, "touchEnd", [steering]);
  check(to && from.x - to.x > 1, "after the gestures the joystick still runs the mage", `from (${from.x}, ${from.y}) to (${to?.x}, ${to?.y})`);
  await closeContext(context, "gestures");
}

// On the title screen Enter presses Play, Escape does nothing, and Back leaves the page as
// usual (nothing holds it there).
async function titleKeys(browser, url) {
  const { context, page } = await openPhonePage(browser, url);
  await page.keyboard.press("Escape");
  await nextFrames(page, 2);
  const still = (await scenario(page, "get Canvas/Play.active")).output;
  await page.keyboard.press("Enter");
  const leaving = await settle(async () => (await scenario(page, "get Canvas/Fader:Animator.exit")).output,
                               (o) => o.endsWith("= true"), "the menu to fade out");
  check(still.endsWith("= true") && leaving.endsWith("= true"), "on the title Escape does nothing and Enter presses Play",
        `${still}; ${leaving}`);
  await closeContext(context, "title");

  const fresh = await newContext(browser);
  const blank = await fresh.newPage();
  await blank.goto("about:blank");
  await blank.goto(url);
  await blank.waitForFunction(() => window.emberwoodReady, null, { timeout: kLoadSeconds * 1000 });
  await nextFrames(blank, 3);
  await untilWorkerKeeps(blank);  // closing this context with its worker busy once hung the run
  await blank.evaluate(async () => { for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister(); });
  await blank.goBack({ waitUntil: "commit", timeout: kLoadSeconds * 1000 });
  const left = await settle(() => blank.url(), (u) => u === "about:blank", "the page left");
  check(left === "about:blank", "Back on the title leaves the page", left);
  await closeContext(fresh, "title left by Back");
}

// A synthetic gamepad in the standard layout (navigator.getGamepads made the page's own, as a
// browser would give it once a button goes down) and a vibration that is counted: the d-pad rings
// Play's neighbour and back, A presses Play, the stick steers the mage, unplugging pauses the
// run, A on a controller plugged in again resumes it; a hurt asks the phone for a short
// vibration, and none once vibration is switched off.
function syntheticGamepad() {
  window.emberPad = { connected: false, axes: [0, 0, 0, 0], pressed: new Array(17).fill(false) };
  window.emberVibrations = [];
  Object.defineProperty(navigator, "getGamepads", { configurable: true, value: () => {
    const p = window.emberPad;
    const pad = { index: 0, id: "synthetic", connected: true, mapping: "standard", axes: p.axes.slice(),
                  buttons: p.pressed.map((b) => ({ pressed: b, value: b ? 1 : 0 })) };
    return [p.connected ? pad : null, null, null, null];
  } });
  Object.defineProperty(navigator, "vibrate", { configurable: true, value: (ms) => (window.emberVibrations.push(ms), true) });
}

async function gamepadPlays(browser, url) {
  const context = await newContext(browser);
  await context.addInitScript(syntheticGamepad);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.emberwoodReady, null, { timeout: kLoadSeconds * 1000 });
  const pad = (change, arg) => page.evaluate(change, arg);
  const read = async (line) => (await scenario(page, line)).output;
  const press = async (button) => {
    await pad((b) => { window.emberPad.connected = true; window.emberPad.pressed[b] = true; }, button);
    await nextFrames(page, 3);
    await pad((b) => { window.emberPad.pressed[b] = false; }, button);
    await nextFrames(page, 3);
  };
  await press(13);  // the d-pad down
  const ringed = await read("get Canvas/Mute:Button.focused");
  await press(12);  // up
  const back = await read("get Canvas/Play:Button.focused");
  check(ringed.endsWith("= true") && back.endsWith("= true"), "the gamepad's d-pad moves the title's ring", `${ringed}; ${back}`);
  await press(0);  // A
  const start = await settle(async () => parseVector(await read("get #Player.position")), (p) => p !== null,
                             "the level after A on Play", kLevelSeconds);
  check(start !== null, "A presses Play and the level starts");
  await pad(() => { window.emberPad.axes[0] = 0.9; });
  const steering = await settle(() => read("get Canvas/Joystick:JoystickMovement.joystickVec"), (o) => o.endsWith("(1, 0)"),
                                "the stick to steer");
  const moved = await settle(async () => parseVector(await read("get #Player.position")), (p) => p && p.x > start.x + 0.5,
                             "the mage to run right");
  check(steering.endsWith("(1, 0)") && moved && moved.x > start.x + 0.5, "the stick steers the mage at full speed",
        `${steering}; from ${JSON.stringify(start)} to ${JSON.stringify(moved)}`);
  await pad(() => { window.emberPad.connected = false; window.emberPad.axes[0] = 0; });
  const paused = await settle(() => read("get Canvas/PausePanel.active"), (o) => o.endsWith("= true"), "the pause panel");
  await press(0);
  const resumed = await settle(() => read("get Canvas/PausePanel.active"), (o) => o.endsWith("= false"), "Resume");
  check(paused.endsWith("= true") && resumed.endsWith("= false"),
        "unplugging pauses the run, and A on the controller plugged in again resumes it", `${paused}; ${resumed}`);
  await scenario(page, "call #Player:PlayerLife.Hit 0.5");
  const hurt = await page.evaluate(() => window.emberVibrations.slice());
  await scenario(page, "call SettingsCanvas/Settings:SettingsPanel.SwitchVibration");
  await scenario(page, "call #Player:PlayerLife.Hit 0.5");
  const off = await page.evaluate(() => window.emberVibrations.slice());
  check(hurt.length === 1 && hurt[0] === 60 && off.length === 1,
        "a hurt vibrates the phone briefly, and not with vibration switched off", `${JSON.stringify(hurt)}; ${JSON.stringify(off)}`);
  await closeContext(context, "gamepad");
}

// Back on the death panel and on the end panel does what their Menu does (the title, after the
// fade) and the page stays; on the title Back leaves the page again.
async function backOnTheResults(browser, url) {
  const context = await newContext(browser);
  const page = await context.newPage();
  await page.goto("about:blank");
  await page.goto(url);
  await page.waitForFunction(() => window.emberwoodReady, null, { timeout: kLoadSeconds * 1000 });
  const address = page.url();
  const title = async () => (await scenario(page, "get Canvas/Play.active")).output;
  for (const [panel, ending] of [["DeathPanel", "call Player:PlayerLife.Hit 1000"], ["EndPanel", "call Waves:EnemieGenerator.end"]]) {
    check(await startLevel(page), `the level starts before the ${panel}`);
    await scenario(page, ending);
    const shown = await settle(async () => (await scenario(page, `get Canvas/${panel}.active`)).output,
                               (o) => o.endsWith("= true"));
    await nextFrames(page, 3);
    await page.goBack({ waitUntil: "commit" });
    const back = await settle(title, (o) => o.endsWith("= true"), kLevelSeconds);
    check(shown.endsWith("= true") && back.endsWith("= true") && page.url() === address,
          `Back on the ${panel} goes to the title and the page stays`, `${shown}; ${back}; ${page.url()}`);
  }
  await nextFrames(page, 3);
  await untilWorkerKeeps(page);  // as on the title: a context left with a live worker can hang its close
  await page.evaluate(async () => { for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister(); });
  await page.goBack({ waitUntil: "commit", timeout: kLoadSeconds * 1000 });
  const left = await settle(() => page.url(), (u) => u === "about:blank", "the page left");
  check(left === "about:blank", "then Back on the title leaves the page", left);
  await closeContext(context, "results left by Back");
}

// The stored settings in the page's local storage: a damaged copy is kept aside, never
// overwritten; the mute button's volume is stored, and read back whole after a reload.
async function settingsInLocalStorage(browser, url) {
  const context = await newContext(browser);
  await context.addInitScript(() => {
    if (!sessionStorage.getItem("damaged once")) {
      localStorage.setItem("emberwood.settings", "{ damaged");
      sessionStorage.setItem("damaged once", "yes");
    }
  });
  const page = await context.newPage();
  const stored = () => page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));
  const ready = () => page.waitForFunction(() => window.emberwoodReady, null, { timeout: kLoadSeconds * 1000 });
  await page.goto(url);
  await ready();
  let keys = await stored();
  const aside = Object.keys(keys).filter((k) => k.startsWith("emberwood.settings.damaged-"));
  check(aside.length === 1 && keys[aside[0]] === "{ damaged" && !("emberwood.settings" in keys),
        "damaged stored settings are kept aside, not overwritten", JSON.stringify(keys));

  const mute = centre(await page.evaluate(() => Module.rectOf("Canvas/Mute")));
  await page.touchscreen.tap(mute.x, mute.y);
  keys = await settle(stored, (k) => "emberwood.settings" in k, "the stored settings");
  const volume = JSON.parse(keys["emberwood.settings"] || "{}").volume;
  await untilWorkerKeeps(page);  // a reload while the service worker installs has hung here once
  await page.reload();
  await ready();
  const again = await stored();
  check(volume === 0 && again["emberwood.settings"] === keys["emberwood.settings"] &&
        Object.keys(again).filter((k) => k.includes("damaged")).length === 1,
        "the mute button's volume is stored and read back after a reload", JSON.stringify(again));
  await closeContext(context, "storage");
}

function canvasSize(page) {
  return page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
}

// Frames drawn a second over about `seconds`, timed by the page's own clock.
async function framesPerSecond(page, seconds) {
  const read = () => page.evaluate(() => [Module.framesDrawn(), performance.now()]);
  const [frames0, ms0] = await read();
  await page.waitForTimeout(seconds * 1000);
  const [frames1, ms1] = await read();
  return (frames1 - frames0) / ((ms1 - ms0) / 1000);
}

async function tapAt(page, objectPath) {
  const at = centre(await page.evaluate((p) => Module.rectOf(p), objectPath));
  await page.touchscreen.tap(at.x, at.y);
}

// The settings panel in the page: the full resolution draws every device pixel of the phone,
// and the battery saver's cap holds the title to 30 frames a second: over the 3 s measured at
// most one frame more than 90 (the window can take in a frame at each end), whatever the
// screen's rate; the text size is stored like them.
async function resolutionAndFrameCap(browser, url) {
  const { context, page } = await openPhonePage(browser, url);
  const storedSettings = () => page.evaluate(() => JSON.parse(localStorage.getItem("emberwood.settings") || "{}"));
  const capped = await canvasSize(page);
  const free = await framesPerSecond(page, 2);
  await tapAt(page, "Canvas/Settings");
  await settle(() => scenario(page, "get SettingsCanvas/Settings.active"), (r) => r.output.endsWith("= true"), "the settings panel");
  await tapAt(page, "SettingsCanvas/Settings/Card/Resolution/Value");
  const full = await settle(() => canvasSize(page), (c) => c[0] === 390 * 3, "the canvas at full resolution");
  // The canvas grows a frame or two before the game lays its interface out on it; a tap placed
  // by the old layout on the new canvas once missed the frame rate's button (Module.rectOf now
  // reads the layout's own screen).
  await tapAt(page, "SettingsCanvas/Settings/Card/FrameRate/Value");
  await settle(storedSettings, (s) => s.frameRateCap === 30, "the battery saver stored");
  await nextFrames(page, 2);
  const saver = await framesPerSecond(page, 3);
  const stored = await storedSettings();
  check(capped[0] === 390 * kPixelRatio && full[0] === 390 * 3 && full[1] === 844 * 3 && saver <= 30 + 1 / 3 && saver > 5 &&
        stored.fullResolution === 1 && stored.frameRateCap === 30,
        "the settings panel's full resolution draws every device pixel, and the battery saver holds to 30 frames a second",
        `canvas ${capped.join(" x ")} → ${full.join(" x ")}; ${free.toFixed(1)} → ${saver.toFixed(1)} frames a second; stored ${JSON.stringify(stored)}`);
  // The text size, two taps up to its largest, is stored with the others.
  await tapAt(page, "SettingsCanvas/Settings/Card/TextSize/Value");
  await tapAt(page, "SettingsCanvas/Settings/Card/TextSize/Value");
  const larger = await settle(storedSettings, (s) => s.textSize === 1.5, "the text size stored");
  const shown = (await scenario(page, "get SettingsCanvas/Settings/Card/TextSize/Value/Text:Label.text")).output;
  check(larger.textSize === 1.5 && shown.endsWith('= "150%"'), "the settings panel's text size steps to 150 % and is stored",
        `stored ${JSON.stringify(larger)}; ${shown}`);
  await closeContext(context, "settings");
}

// A slow phone, as the devtools make one (the processor 4 times slower): the game's clock still
// keeps real time over 20 s, and the joystick still steers.
async function slowPhoneKeepsTime(browser, url, out) {
  const { context, page } = await openPhonePage(browser, url);
  const start = await startLevel(page);
  // The survival clock stops with the mage and while an upgrade offer halts the game: this mage
  // outlives the 20 s whatever reaches it, and reaches no second level in them.
  await scenario(page, "set #Player:PlayerLife.maxlife 100000");
  await scenario(page, "set #Player:PlayerLife.life 100000");
  await scenario(page, "set Levels:PowerUpScript.lvl2Xp 100000");
  // The wood is scattered anew in every run, and a tree may stand right beside the mage: the
  // stick is timed here, not the way round a tree.
  for (const scenery of ["Forest", "Clearing"]) await scenario(page, `set ${scenery}.active false`);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  const clock = async () => parseNumber((await scenario(page, "get Clock:Contador.fTimer")).output);
  const frames0 = await page.evaluate(() => Module.framesDrawn());
  const wall0 = Date.now(), game0 = await clock();
  const stick = await page.evaluate(() => Module.rectOf("Canvas/Joystick"));
  const steering = { id: 8, x: stick.x + stick.width / 2, y: stick.y + stick.height * 0.6 };
  await touch(cdp, "touchStart", [steering]);
  await drag(cdp, steering, { x: steering.x + 60, y: steering.y }, 8);
  // A loaded machine can hand the slowed page its touches late: the stick is held until the mage
  // has gone a unit (or 10 s, which fails), inside the 20 s the clock is timed over.
  const position = async () => parseVector((await scenario(page, "get #Player.position")).output);
  await pause(2000);
  const moved = await settle(position, (p) => p && start && p.x - start.x > 1, "the mage to go a unit right", 8);
  const held = (await scenario(page, "get Canvas/Joystick:JoystickMovement.joystickVec")).output;
  await touch(cdp, "touchEnd", [steering]);
  await pause(Math.max(0, wall0 + 20000 - Date.now()));
  const game1 = await clock(), wall1 = Date.now();
  const alive = (await scenario(page, "get Canvas/DeathPanel.active")).output.endsWith("= false") &&
                (await scenario(page, "get UpgradeCanvas/Panel.active")).output.endsWith("= false");
  const fps = ((await page.evaluate(() => Module.framesDrawn())) - frames0) / ((wall1 - wall0) / 1000);
  const ratio = (game1 - game0) / ((wall1 - wall0) / 1000);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  fs.appendFileSync(path.join(out, "frame_rate.txt"), `${fps.toFixed(1)} frames per second with the processor 4 times slower\n`);
  check(alive && Math.abs(ratio - 1) <= 0.05 && start && moved && moved.x - start.x > 1,
        "with the processor 4 times slower the game's clock keeps real time within 5 % over 20 s, and the joystick steers",
        `${ratio.toFixed(3)} game seconds a second at ${fps.toFixed(1)} frames a second; the mage from ${start?.x} to ${moved?.x}; ${held}`);
  await closeContext(context, "slow phone");
}

// The level with 20,000 enemies round the mage, at once as they stand spread out and again once
// they have closed in and piled on the mage (what a crowd is for the wand, the hits and the
// draw): both frame rates go into frame_rate.txt, and the game's memory, read on the pile, stays
// within the build's 512 MB. The mage outlives the pile and reaches no second level meanwhile,
// and the wand's fireballs, charged ones too, hit the crowd with every effect of a hit but take
// a thousandth of a life each, so the pile stays whole.
async function crowdFrameRateAndMemory(browser, url, out) {
  const { context, page } = await openPhonePage(browser, url);
  await startLevel(page);
  await scenario(page, "set #Player:PlayerLife.maxlife 1000000000");
  await scenario(page, "set #Player:PlayerLife.life 1000000000");
  await scenario(page, "set Levels:PowerUpScript.lvl2Xp 1000000000");
  await scenario(page, "set #shoot:Shoot.damage 0.001");
  const spawned = await page.evaluate(() => {
    let failed = "";
    for (let i = 0; i < 20000 && !failed; i++) {
      const angle = i * 2.399963, radius = 12 + (i % 400) * 0.1;  // a sunflower's spiral round the mage
      const r = Module.scenario(`spawn TinyZombie ${(radius * Math.cos(angle)).toFixed(2)} ${(radius * Math.sin(angle)).toFixed(2)}`);
      if (r.status !== "ok") failed = r.output;
    }
    return failed || Module.scenario("count tag Enemie").output;
  });
  await nextFrames(page, 3);
  const spread = await framesPerSecond(page, kFrameRateSeconds);
  // The farthest stand 52 units out and walk 3 units a second: 20 game seconds bring the last of
  // them onto the mage, sped up 8 times (as far as the page's frames let the game go).
  const clock = async () => parseNumber((await scenario(page, "get Clock:Contador.fTimer")).output);
  const closing = await clock();
  await scenario(page, "speed 8");
  const closed = await settle(clock, (t) => t >= closing + 20, "20 game seconds for the crowd to close in", 120);
  await scenario(page, "speed 1");
  await nextFrames(page, 3);
  const piled = await framesPerSecond(page, kFrameRateSeconds);
  const heap = await page.evaluate(() => Module.heapBytes());
  const left = parseNumber((await scenario(page, "count tag Enemie")).output);
  const alive = (await scenario(page, "get Canvas/DeathPanel.active")).output.endsWith("= false");
  fs.appendFileSync(path.join(out, "frame_rate.txt"),
                    `${spread.toFixed(1)} frames per second with 20,000 enemies spread out, ${piled.toFixed(1)} with them piled on the mage (memory ${(heap / 2 ** 20).toFixed(0)} MB)\n`);
  console.log(`     with 20,000 enemies: ${spread.toFixed(1)} frames per second spread out, ${piled.toFixed(1)} piled, ${(heap / 2 ** 20).toFixed(0)} MB`);
  const count = parseNumber(spawned);
  check(count >= 20000 && spread > 0 && piled > 0 && heap <= 512 * 2 ** 20,
        "20,000 enemies keep the level drawing within 512 MB of memory", `${spawned}; ${(heap / 2 ** 20).toFixed(0)} MB`);
  check(closed >= closing + 20 && alive && left >= 19000,
        "the crowd closes in and piles on the mage, which outlives it",
        `game clock ${closing} → ${closed}; ${left} enemies left; ${alive ? "alive" : "the mage fell"}`);
  await closeContext(context, "crowd");
}

// What a phone does to a page: it takes the WebGL context away and gives it back
// (WEBGL_lose_context, as a phone short of memory does), and the game draws again with every
// texture made anew, the Play button's colour as before, and the level still runs; it puts the
// sound to sleep in the background, and the sound wakes when the page comes back.
async function survivesContextLoss(browser, url) {
  const { context, page, console_ } = await openPhonePage(browser, url);
  const playPixel = async () => {
    const at = await page.evaluate(() => {
      const r = Module.rectOf("Canvas/Play"), canvas = document.getElementById("canvas");
      const ratio = canvas.width / canvas.clientWidth;
      return [Math.round((r.x + r.width * 0.25) * ratio), Math.round(canvas.height - (r.y + r.height * 0.5) * ratio)];
    });
    return (await scenario(page, `pixel ${at[0]} ${at[1]}`)).output;
  };
  const before = await playPixel();
  await page.evaluate(() => {
    window.emberLose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
    window.emberLose.loseContext();
  });
  await nextFrames(page, 2);
  const lost = await page.evaluate(() => document.getElementById("canvas").getContext("webgl").isContextLost());
  await page.evaluate(() => window.emberLose.restoreContext());
  await settle(() => page.evaluate(() => !document.getElementById("canvas").getContext("webgl").isContextLost()), (ok) => ok, "the WebGL context back");
  await nextFrames(page, 3);
  const after = await playPixel();
  const start = await startLevel(page);
  await nextFrames(page, 5);
  const errors = console_.filter((t) => /error|abort/i.test(t));
  check(lost && before === after && /#/.test(after) && start !== null && errors.length === 0,
        "after the WebGL context is lost and given back the game draws as before and the level runs",
        `lost: ${lost}; ${before} then ${after}; ${errors.join("; ")}`);

  // The phone put the sound to sleep while the page was in the background: it wakes as the page
  // comes back, before any touch.
  await setHidden(page, true);
  await page.evaluate(() => AL.currentCtx.audioCtx.suspend());
  const asleep = await settle(() => page.evaluate(() => AL.currentCtx.audioCtx.state), (s) => s === "suspended", "the sound asleep");
  await setHidden(page, false);
  const awake = await settle(() => page.evaluate(() => AL.currentCtx.audioCtx.state), (s) => s === "running", "the sound awake");
  check(asleep === "suspended" && awake === "running", "the sound put to sleep in the background wakes when the page comes back",
        `${asleep} → ${awake}`);
  await closeContext(context, "context loss");
}

// What ./play --web's server says of each file: its type, and that the browser's own cache asks
// again every time (the names stay the same from build to build; the service worker keeps them).
const kServedTypes = {
  "": "text/html", "index.html": "text/html", "emberwood.js": "text/javascript", "emberwood.wasm": "application/wasm",
  "emberwood.data": "application/octet-stream", "manifest.webmanifest": "application/manifest+json",
  "service_worker.js": "text/javascript", "icon-192.png": "image/png", "icon-512.png": "image/png",
  "icon-maskable-512.png": "image/png", "apple-touch-icon.png": "image/png",
};

async function servedWithTypes(url) {
  const wrong = [];
  for (const [file, type] of Object.entries(kServedTypes)) {
    const r = await fetch(url + file);
    const got = `${r.status} ${r.headers.get("content-type")}; ${r.headers.get("cache-control")}`;
    if (r.status !== 200 || !r.headers.get("content-type").startsWith(type) || r.headers.get("cache-control") !== "no-cache")
      wrong.push(`${file || "/"}: ${got}`);
  }
  const manifest = await (await fetch(url + "manifest.webmanifest")).json();
  const sizes = manifest.icons.map((i) => i.sizes);
  check(wrong.length === 0 && manifest.display === "standalone" && manifest.orientation === "portrait" &&
        sizes.includes("192x192") && sizes.includes("512x512") && manifest.icons.some((i) => i.purpose === "maskable"),
        "the server gives every file its type and no-cache, and the manifest asks for a standalone portrait app with its icons",
        wrong.join("; "));
}

// The service worker's cache, as the page sees it: its names, and the text of the page kept.
function workerCache(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const cache = names.length ? await caches.open(names[0]) : null;
    const kept = cache ? await cache.match("./") : null;
    return { names, files: cache ? (await cache.keys()).length : 0, page: kept ? await kept.text() : "",
             controlled: !!navigator.serviceWorker.controller };
  });
}

async function untilWorkerKeeps(page) {
  await within(kLoadSeconds, "the service worker to be ready", page.evaluate(() => navigator.serviceWorker.ready));
  return settle(() => workerCache(page), (c) => c.controlled && c.files >= Object.keys(kServedTypes).length - 1, "the service worker to keep every file");
}

// After one visit the network goes away: a reload still brings the title up, and a tap on Play
// runs the level, its clock counting.
async function playsOffline(browser, url) {
  const { context, page } = await openPhonePage(browser, url);
  const kept = await untilWorkerKeeps(page);
  await context.setOffline(true);
  const blocked = await page.evaluate(() => fetch("icon-192.png?not-kept").then(() => "fetched", () => "offline"));
  await page.reload();
  await page.waitForFunction(() => window.emberwoodReady, null, { timeout: kLoadSeconds * 1000 });
  const start = await startLevel(page);
  const clock = async () => parseNumber((await scenario(page, "get Clock:Contador.fTimer")).output);
  const before = await clock();
  await page.waitForTimeout(1500);
  const after = await clock();
  check(kept.controlled && kept.names.length === 1 && blocked === "offline" && start !== null && after > before,
        "after one visit the game starts with no network and the level runs",
        `${JSON.stringify(kept.names)} with ${kept.files} files; a file not kept: ${blocked}; clock ${before} → ${after}`);
  await closeContext(context, "offline");
}

// A second build on the server, beside the first one's page. The new build marks its page and
// its game script, so that a page shows which build it runs, and whether both halves are one.
async function withSecondBuild(browser, site, body) {
  const copy = fs.mkdtempSync(path.join(fs.realpathSync(process.env.TMPDIR || "/tmp"), "emberwood-site-"));
  fs.cpSync(site, copy, { recursive: true });
  const server = await serve(copy);
  const { context, page } = await openPhonePage(browser, server.url);
  const visit = async () => {
    const next = await context.newPage();
    await next.goto(server.url);
    return next;
  };
  const stamp = () => {
    const edit = (file, change) => fs.writeFileSync(path.join(copy, file), change(fs.readFileSync(path.join(copy, file), "utf8")));
    // Inside the body, where the page's document keeps it (a comment after </html> is not).
    edit("index.html", (t) => t.replace("</body>", "<!-- the second build -->\n</body>"));
    edit("emberwood.js", (t) => t + "\nwindow.emberwoodSecondBuild = true;\n");
    const stamped = spawnSync("python3", [path.join(kRoot, "web/finish_site.py"), "--site", copy, "--sprites",
                                          path.join(kRoot, "data/sprites"), "--worker", path.join(kRoot, "web/service_worker.js")],
                              { encoding: "utf8" });
    if (stamped.status !== 0) throw new Error("web/finish_site.py: " + stamped.stderr);
  };
  try {
    await body({ page, first: await untilWorkerKeeps(page), stamp, visit });
  } finally {
    await closeContext(context, "second build");
    server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

// Which build the page runs ("first", "second", or "mixed" when its page and its game script
// come from different builds), with the worker's caches and whether a new worker waits.
async function buildShown(page) {
  try {
    const c = await workerCache(page);
    const state = await page.evaluate(async () => {
      const page = document.documentElement.outerHTML.includes("the second build");
      const script = !!window.emberwoodSecondBuild;
      const registration = await navigator.serviceWorker.getRegistration();
      return { build: page && script ? "second" : !page && !script ? "first" : "mixed", ready: !!window.emberwoodReady,
               waiting: !!(registration && registration.waiting) };
    });
    return { ...c, ...state };
  } catch (e) {
    return { names: [], files: 0, page: "", build: "reloading", ready: false, waiting: false };
  }
}

const kUpdateSeconds = kLoadSeconds;  // the fetch, the install, the reload and the new build's start

function replacedWhole(first, second) {
  return first.names.length === 1 && second.build === "second" && second.ready && second.names.length === 1 &&
         second.names[0] !== first.names[0] && second.files === first.files && second.page.includes("the second build");
}

const describe = (first, second) =>
  `${JSON.stringify(first.names)} → ${JSON.stringify(second.names)} (${first.files} → ${second.files} files), the page shows the ${second.build} build`;

// On the title: when the page comes back from the background it fetches the second build whole
// into a cache of its own, reloads into it, and the first build's cache is gone.
function updatesOnTheTitle(browser, site) {
  return withSecondBuild(browser, site, async ({ page, first, stamp }) => {
    stamp();
    await setHidden(page, false);
    const second = await settle(() => buildShown(page), (c) => replacedWhole(first, c), "the second build to take over", kUpdateSeconds);
    check(replacedWhole(first, second),
          "on the title a second build replaces the first one's cache whole when the page comes back, and the page shows it",
          describe(first, second));
  });
}

// Mid-run the second build is fetched beside the first and waits: the run goes on in the first
// build, and once the player has closed the game the next visit opens the second.
function updatesAfterTheRun(browser, site) {
  return withSecondBuild(browser, site, async ({ page, first, stamp, visit }) => {
    const start = await startLevel(page);
    stamp();
    await setHidden(page, false);
    const waiting = await settle(() => buildShown(page), (c) => c.waiting, "the second build to wait", kUpdateSeconds);
    await pause(1000);  // time for a page that would wrongly reload itself to do so
    const during = await buildShown(page);
    const running = await scenario(page, "get #Player.position");
    check(start !== null && waiting.waiting && during.waiting && during.build === "first" && during.names.length === 2 &&
          running.status === "ok",
          "mid-run the second build waits beside the first one, and the run goes on in the first",
          `${during.names.length} caches, a worker waiting: ${during.waiting}, the page shows the ${during.build} build; ${running.output}`);
    await page.close();
    const next = await visit();
    const second = await settle(() => buildShown(next), (c) => replacedWhole(first, c), "the second build at the next visit", kUpdateSeconds);
    check(replacedWhole(first, second), "the visit after the run opens the second build, whole, and the first one's cache is gone",
          describe(first, second));
  });
}

// A run record of tests/replays made by the native game, replayed in the page through
// Module.replay: every state hash as the record keeps it (the compiler and the maths library
// make no difference to a run; the shakes of its level-ups once did).
const kReplayed = path.join(kRoot, "tests/replays/damage-seed1-2min.record");

async function replaysNativeRecord(browser, url) {
  const { context, page } = await openPhonePage(browser, url);
  const text = fs.readFileSync(kReplayed, "utf8");
  const hashes = (text.match(/ #\d+:[0-9a-f]{16}$/gm) || []).length;
  const r = await within(120, "the record's replay in the page", page.evaluate((t) => {
    Module.FS.mkdirTree("/tests/replays");
    Module.FS.writeFile("/tests/replays/native.record", t);
    return Module.replay("/tests/replays/native.record");
  }, text));
  check(r.status === "ok" && r.output.includes(`: ${hashes} state hashes as recorded`),
        `${path.basename(kReplayed)}, recorded natively, replays in the page to its ${hashes} state hashes`, `${r.status}: ${r.output}`);
  await closeContext(context, "replay");
}

// "Save replay" and "Watch a run" in the page: a developer's run played fast through the
// page's own touches and keys until the mage falls, saved from the death panel as a download;
// that file picked on the title plays to its end (at 4x after Enter) with every state hash of its
// record matched; the same run with one input changed stops where its state parts, and a
// damaged file is refused with one line in the hint's place. The watch view's screenshot stays
// in the output folder (watch.png).
const kWatchSeconds = 60;

async function diesFast(page) {
  check(await startLevel(page), "the level starts for the run to save");
  const fast = () => tapAt(page, "Canvas/DevCorner/Fast");
  await fast();
  const deadline = Date.now() + kWatchSeconds * 1000;
  const shown = async (panel) => (await scenario(page, `get ${panel}.active`)).output.endsWith("= true");
  while (Date.now() < deadline && !(await shown("Canvas/DeathPanel"))) {
    if (await shown("UpgradeCanvas/Panel")) {
      await pause(500);  // the cards' moment
      await page.keyboard.press("1");
      await pause(100);
      if (!(await shown("UpgradeCanvas/Panel"))) await fast();  // a pick sets the game's speed back
    }
    await pause(100);
  }
  return shown("Canvas/DeathPanel");
}

async function watchState(page, done, what, seconds = kWatchSeconds) {
  return settle(() => page.evaluate(() => Module.watchState()), done, what, seconds);
}

async function pickToWatch(page, file) {
  const chooser = page.waitForEvent("filechooser", { timeout: kSettleSeconds * 1000 });
  await tapAt(page, "Canvas/Watch");
  await (await chooser).setFiles(file);
}

async function savesAndWatches(browser, url, out) {
  const { context, page, console_ } = await openPhonePage(browser, url + "?dev");
  check(await diesFast(page), "the developer's fast run ends on the death panel");
  const download = page.waitForEvent("download", { timeout: kSettleSeconds * 1000 });
  await tapAt(page, "Canvas/DeathPanel/Card/Save");
  const saved = await download;
  const file = path.join(out, saved.suggestedFilename());
  await saved.saveAs(file);
  const said = await settle(async () => (await scenario(page, "get Canvas/DeathPanel/Card/Save/Text:Label.text")).output,
                            (o) => o.endsWith('= "Saved"'), "the button's word");
  const packed = fs.readFileSync(file);
  const text = zlib.gunzipSync(packed).toString("utf8");
  const hashes = (text.match(/ #\d+:[0-9a-f]{16}$/gm) || []).length;
  check(/^emberwood-\d{4}-\d\d-\d\d-\d{6}\.replay$/.test(saved.suggestedFilename()) && said.endsWith('= "Saved"') && hashes > 0,
        "Save replay on the death panel downloads the run's record, packed", `${saved.suggestedFilename()}, ${said}, ${hashes} hashes`);

  await tapAt(page, "Canvas/DeathPanel/Card/Menu");
  await settle(async () => (await scenario(page, "get Canvas/Watch.active")).output, (o) => o.endsWith("= true"), "the title", kLevelSeconds);
  await pickToWatch(page, file);
  const on = await watchState(page, (w) => w.status !== "none", "the watch to begin", kSettleSeconds);
  await pause(1000);
  await page.screenshot({ path: path.join(out, "watch.png") });
  await page.keyboard.press("Enter");
  const ended = await watchState(page, (w) => w.status !== "watching" && w.status !== "none", "the watch to end");
  check(on.status === "watching" && ended.status === "ended" && ended.pace === 4 && ended.hashes === hashes,
        `the saved run, picked on the title, plays to its end at 4x with its ${hashes} state hashes matched`, JSON.stringify(ended));
  await page.keyboard.press("Escape");
  const closed = await watchState(page, (w) => w.status === "none", "the watch to close", kSettleSeconds);
  const title = (await scenario(page, "get Canvas/Play.active")).output;
  check(closed.status === "none" && title.endsWith("= true"), "Escape closes the watch on the title", title);

  const key = text.search(/ K1/);
  const tampered = key >= 0 ? text.slice(0, key) + " K2" + text.slice(key + 3) : text.replace(/( D\d+,)(\d)/, (m, a, d) => a + ((Number(d) + 1) % 10));
  await pickToWatch(page, { name: "tampered.replay", mimeType: "application/gzip", buffer: zlib.gzipSync(tampered) });
  const stopped = await watchState(page, (w) => w.status === "stopped" || w.status === "ended", "the tampered run to stop");
  check(stopped.status === "stopped" && stopped.output.includes("parted from the record"),
        "a saved run with an input changed stops where its state parts", JSON.stringify(stopped));
  await page.keyboard.press("Escape");
  await watchState(page, (w) => w.status === "none", "the watch to close", kSettleSeconds);

  const damaged = Buffer.from(packed);
  damaged[damaged.length >> 1] ^= 0x10;
  await pickToWatch(page, { name: "damaged.replay", mimeType: "application/gzip", buffer: damaged });
  const line = await settle(async () => (await scenario(page, "get Canvas/Hint:Label.text")).output,
                            (o) => o.includes("= \"Damaged"), "the refusal's line");
  const none = await page.evaluate(() => Module.watchState());
  check(none.status === "none" && line.endsWith('= "Damaged: not a replay this game can play"'),
        "a damaged file is refused with one line on the title", `${none.status}; ${line}; ${console_.slice(-5).join(" | ")}`);
  await closeContext(context, "watch");
}

// What `emberwood --headless --script FILE` prints, and how it ends: from a player's first run
// (no stored settings), as ctest's scenario tests run it. The leak check of a sanitized build is
// theirs: a file that draws opens Mesa, whose lasting allocations it would count here.
function runNative(emberwood, file, out) {
  const settings = fs.mkdtempSync(path.join(fs.realpathSync(process.env.TMPDIR || "/tmp"), "emberwood-web-"));
  const asan = [process.env.ASAN_OPTIONS, "detect_leaks=0"].filter(Boolean).join(":");
  // Scene files are found beside the scenario; what it writes (screenshots) lands in `out`.
  const run = spawnSync(emberwood, ["--headless", "--script", file], {
    cwd: out, encoding: "utf8", env: { ...process.env, XDG_DATA_HOME: settings, ASAN_OPTIONS: asan },
    timeout: kScenarioFileSeconds * 1000,
  });
  fs.rmSync(settings, { recursive: true, force: true });
  if (run.error || run.signal)
    return { lines: [], failure: `the native run did not end within ${kScenarioFileSeconds} s (${run.error?.message || run.signal})`, code: -1 };
  return { lines: run.stdout.split("\n").filter((l) => l !== ""), failure: run.status === 0 ? "" : run.stderr.trim().split("\n").pop(), code: run.status };
}

// The same file, line by line through Module.scenario, as the native runner reads it: outputs
// in order, and the first failure ends the run with its exit code.
async function runInPage(page, file) {
  const folder = "/tests/" + path.basename(path.dirname(file));
  const sceneFiles = fs.readdirSync(path.dirname(file)).filter((f) => f.endsWith(".json"));
  const texts = Object.fromEntries(sceneFiles.map((f) => [f, fs.readFileSync(path.join(path.dirname(file), f), "utf8")]));
  const lines = fs.readFileSync(file, "utf8").split("\n");
  if (lines[lines.length - 1] === "") lines.pop();
  return page.evaluate(({ folder, texts, lines, name }) => {
    Module.FS.mkdirTree(folder);
    for (const [f, text] of Object.entries(texts)) Module.FS.writeFile(folder + "/" + f, text);
    Module.FS.chdir(folder);  // the scenario's scene files sit beside it, as natively
    Module.startHeadless();
    const out = [];
    for (let i = 0; i < lines.length; i++) {
      const r = Module.scenario(lines[i], `${name}:${i + 1}`);
      if (r.status === "ok") {
        if (r.output !== "") out.push(...r.output.split("\n"));  // as stdout's lines: `log` prints several
        continue;
      }
      return { lines: out, failure: r.output.split("\n").pop(), code: r.status === "expect-failed" ? 1 : 2 };
    }
    return { lines: out, failure: "", code: 0 };
  }, { folder, texts, lines, name: path.basename(file) });
}

async function sameResults(browser, url, emberwood, files, out) {
  for (const file of files) {
    const native = runNative(emberwood, file, out);
    const name = path.basename(file);
    // At the phone's full resolution, so that a scenario's landscape screen (960 wide) fits the canvas.
    const { context, page } = await openPhonePage(browser, url, '{"fullResolution": 1}');
    let web;
    try {
      web = await within(kScenarioFileSeconds, `${name} in the page`, runInPage(page, file));
    } catch (e) {
      web = { lines: [], failure: e.message, code: -1 };
    }
    await closeContext(context, "scenario");
    const firstDifference = native.lines.findIndex((l, i) => l !== web.lines[i]);
    const detail = firstDifference >= 0
      ? `output line ${firstDifference + 1}: native "${native.lines[firstDifference]}", browser "${web.lines[firstDifference]}"`
      : native.lines.length !== web.lines.length ? `${native.lines.length} output lines natively, ${web.lines.length} in the browser`
      : native.code !== web.code ? `exit ${native.code} natively (${native.failure}), ${web.code} in the browser (${web.failure})` : "";
    check(detail === "" && native.failure === web.failure,
          `${name} gives the same ${native.lines.length} output lines and exit ${native.code} in both builds`, detail);
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  fs.mkdirSync(options.out, { recursive: true });
  const server = await serve(options.site);
  const url = server.url;
  // Playwright adds --headless and --no-sandbox itself. This machine has no network and no GPU:
  // Chromium reaches for neither, and draws WebGL with its software renderer.
  const browser = await chromium.launch({
    executablePath: findChromium(options.chromium),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"],
  });
  // A player's browser finished starting long before the game's page opens. This one has just
  // started, and Chromium holds its low-priority work, a service worker's update check among it,
  // until one of its pages has loaded and gone quiet: the game's page never does (it draws every
  // frame), so with only the game shown no update would ever run. A blank page, open as long as
  // the browser, ends the start-up.
  await (await browser.newPage()).goto("about:blank");
  // --only NAME[,NAME...] runs just those parts (a developer's shortcut while working on one).
  const parts = {
    served: () => servedWithTypes(url),
    phone: () => playOnPhone(browser, url, options.out),
    offline: () => playsOffline(browser, url),
    settings: () => resolutionAndFrameCap(browser, url),
    survival: () => survivesContextLoss(browser, url),
    slow: () => slowPhoneKeepsTime(browser, url, options.out),
    crowd: () => crowdFrameRateAndMemory(browser, url, options.out),
    update: async () => {
      await updatesOnTheTitle(browser, options.site);
      await updatesAfterTheRun(browser, options.site);
    },
    gestures: () => gesturesLeaveThePageAlone(browser, url),
    title: () => titleKeys(browser, url),
    gamepad: () => gamepadPlays(browser, url),
    results: () => backOnTheResults(browser, url),
    storage: () => settingsInLocalStorage(browser, url),
    resume: () => reloadResumes(browser, url),
    replay: () => replaysNativeRecord(browser, url),
    watch: () => savesAndWatches(browser, url, options.out),
    scenarios: () => sameResults(browser, url, options.emberwood, options.scenarios.map((f) => path.resolve(f)), options.out),
  };
  const chosen = options.only ? options.only.split(",") : Object.keys(parts);
  for (const name of chosen)
    if (!parts[name]) throw new Error(`--only: no part named ${name} (${Object.keys(parts).join(", ")})`);
  try {
    for (const name of chosen) {
      const began = Date.now();
      // A part that throws or does not end in time fails with its pages' state, and the next
      // part runs on.
      try {
        if (name === "scenarios") await parts[name]();  // each file is bounded
        else await within(kPartSeconds, `the ${name} part`, parts[name]());
      } catch (e) {
        check(false, `the ${name} part runs to its end`, e.message);
        for (const context of [...openContexts]) {
          for (const page of context.pages()) await printPageState(page);
          openContexts.delete(context);
          await within(kCloseSeconds, `closing the ${name} part's browser context`, context.close()).catch((e) => console.log(`     ${e.message}`));
        }
      }
      console.log(`     (${name}: ${((Date.now() - began) / 1000).toFixed(0)} s)`);
    }
  } finally {
    await within(kCloseSeconds, "closing the browser", browser.close()).catch((e) => console.log(`     ${e.message}`));
    server.close();
  }
  console.log(`${passed} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
