// A solve to share, spoiling nothing: what was played (the stage of the day and its date,
// a pack, a stage), the moves against the target, a row of symbols and the link that
// plays the same stage; by the Web Share API where there is one, else the clipboard. The
// stage of the day keeps a streak of days solved, and the time to the next one is shown.
(function (page) {
  "use strict";

  const kSolvedDaysKey = "torikago/daily-solved";
  const kDay = 24 * 60 * 60 * 1000;
  const dayText = (ms) => new Date(ms).toISOString().slice(0, 10);
  const dayOf = (text) => Date.parse(text + "T00:00:00Z");

  // The UTC dates the stage of the day was solved on, oldest first.
  function solvedDays() {
    try {
      return (localStorage.getItem(kSolvedDaysKey) || "").split(" ").filter((d) => /^\d{4}-\d\d-\d\d$/.test(d));
    } catch (e) {
      return [];
    }
  }
  function keepSolvedDay(day) {
    const days = new Set(solvedDays());
    days.add(day);
    // A streak needs only the days back to its start: a year is kept.
    const kept = [...days].sort().filter((d) => dayOf(d) > dayOf(day) - 366 * kDay);
    try {
      localStorage.setItem(kSolvedDaysKey, kept.join(" "));
    } catch (e) {
      // no storage: the streak is this day's alone
    }
  }
  // Days solved in a row up to `day` (0 when `day` itself was not).
  page.dailyStreak = (day) => {
    const days = new Set(solvedDays());
    let n = 0;
    for (let at = dayOf(day); days.has(dayText(at)); at -= kDay) n++;
    return n;
  };
  function untilNextDay() {
    const now = Date.now();
    const minutes = Math.ceil((dayOf(dayText(now)) + kDay - now) / 60000);
    return `${Math.floor(minutes / 60)} h ${minutes % 60} min`;
  }

  // What is played, from the page's address: "#daily=DATE", "#stages=CODE", "#ready=NAME".
  function played() {
    const m = /^#(daily|stages|ready)=(.+)$/.exec(location.hash);
    if (!m) return { what: "", link: location.origin + location.pathname };
    const link = location.origin + location.pathname + location.hash;
    if (m[1] === "daily") return { daily: m[2], what: "the stage of the day " + m[2], link };
    if (m[1] === "ready") return { what: `the ${m[2]} pack`, link };
    return { what: "a pack", link };
  }

  const button = document.getElementById("share");
  let text = "";
  page.playSolved = (stage, moves, target) => {
    const p = played();
    const lines = [];
    lines.push("torikago, " + (p.daily ? p.what : (p.what ? p.what + ", " : "") + "stage " + stage));
    lines.push(`Solved in ${moves} moves (target ${target})`);
    // A square a move: within the target green, past it yellow. Nothing of the way.
    lines.push("🟩".repeat(Math.min(moves, target)) + "🟨".repeat(Math.max(0, moves - target)));
    if (p.daily) {
      keepSolvedDay(p.daily);
      const streak = page.dailyStreak(p.daily);
      lines.push(`Streak: ${streak} ${streak === 1 ? "day" : "days"}`);
      const line = document.getElementById("note");
      if (line) line.textContent = `Stage of the day ${p.daily} solved; streak ${streak}; the next one in ${untilNextDay()}`;
    }
    lines.push(p.link);
    text = lines.join("\n");
    if (button) button.hidden = false;
    page.fit();
  };
  function shared(how) {
    const line = document.getElementById("note");
    if (line) line.textContent = how;
  }
  if (button) {
    button.addEventListener("click", () => {
      page.gesture();
      if (navigator.share) {
        navigator.share({ text }).then(() => shared("Shared."), () => {});
      } else if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(() => shared("Result copied: " + text.split("\n")[1]),
                                                 () => shared("The result could not be copied."));
      }
    });
  }
  page.shareText = () => text;
})(Page);
