// The game's options: they live in the page's address; every control is off by default,
// and a change starts the game again with the new address (the records stay).
// The program parses the address and sets the controls to what it uses (showOptions):
// one parser, so a box never shows off what the game has on.
(function (page) {
  "use strict";

  const lessMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
  // `used` and `defaults` hold every option by name, its value as the game's settings file
  // spells it ("lang" "en", "hints" "on", "speed" "4"); `choices` the values each takes
  // ("speed" "1|2|4|8"). A box is ticked when it holds the box's on-value (data-on, else
  // "on"); a menu offers the choices, each shown with the menu's data-suffix.
  page.showOptions = (used, defaults, choices) => {
    // H is a key of the play only with hints on.
    const hintKey = document.getElementById("hint-key");
    if (hintKey) hintKey.hidden = used.get("hints") !== "on";
    // The help speaks the game's language.
    for (const text of document.querySelectorAll("#help [data-lang]")) {
      text.hidden = text.dataset.lang !== used.get("lang");
    }
    // A player whose system asks for less motion is offered the fast slides.
    const motion = document.getElementById("motion");
    if (motion) {
      motion.hidden = !(used.get("speed") === "1" && lessMotion.matches);
      page.fit();
    }
    for (const control of document.querySelectorAll("#options [data-option]")) {
      const name = control.dataset.option;
      const value = used.get(name);
      if (value === null) console.warn("the game has no option " + name);
      control.dataset.off = defaults.get(name);
      if (control.tagName === "SELECT" && control.options.length === 0) {
        for (const choice of (choices.get(name) || "").split("|")) {
          control.add(new Option(choice + (control.dataset.suffix || ""), choice));
        }
      }
      if (control.type === "checkbox") control.checked = value === (control.dataset.on || "on");
      else control.value = value;
    }
  };
  const faster = document.getElementById("faster");
  if (faster) {
    faster.addEventListener("click", () => {
      const speed = document.querySelector('#options [data-option="speed"]');
      speed.value = speed.options[speed.options.length - 1].value;  // the fastest
      speed.dispatchEvent(new Event("change"));
    });
  }
  for (const control of document.querySelectorAll("#options [data-option]")) {
    const name = control.dataset.option;
    const on = control.dataset.on || "on";
    // A choice the program keeps for the next visits (data-kept: the language) is written
    // even at its default, which then wins over the one kept.
    const kept = control.dataset.kept !== undefined;
    const apply = () => {
      const next = new URLSearchParams(location.search);
      const unticked = kept ? control.dataset.off : "";
      const value = control.type === "checkbox" ? (control.checked ? on : unticked) : control.value;
      // The default value is left out of the address; every earlier spelling of the
      // setting goes, so the address says it once.
      next.delete(name);
      if (value !== "" && (kept || value !== control.dataset.off)) next.set(name, value);
      const query = next.toString();
      location.href = location.pathname + (query ? "?" + query : "") + location.hash;
    };
    if (control.tagName !== "SELECT") {
      control.addEventListener("change", apply);
      continue;
    }
    // A menu stepped through with the arrow keys restarts the game only once chosen
    // (Enter, or leaving it), not at every step; a pick with the mouse applies at once.
    let stepped = false;
    control.addEventListener("keydown", (e) => {
      if (e.key === "ArrowUp" || e.key === "ArrowDown") stepped = true;
      if (e.key === "Enter" && stepped) apply();
    });
    control.addEventListener("change", () => {
      if (!stepped) apply();
    });
    control.addEventListener("blur", () => {
      if (stepped) apply();
    });
  }
})(Page);
