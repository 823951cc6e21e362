// The stage editor: a grid painted by clicks (or drags), checked after every change by
// the worker's pack reader and solver, and the stage it makes played, linked or saved.
(() => {
  "use strict";
  const kNames = { "#": "wall", " ": "empty", "+": "person", "*": "bird" };
  const grid = document.getElementById("grid");
  const verdict = document.getElementById("verdict");
  const widthBox = document.getElementById("width");
  const heightBox = document.getElementById("height");
  const buttons = {
    play: document.getElementById("play"),
    copy: document.getElementById("copy"),
    download: document.getElementById("download"),
  };
  let rows = [];
  let tool = "#";
  let result = null;

  // Walls round the edge, the rest as it was (or empty where there was nothing).
  function resize(width, height) {
    const before = rows;
    rows = [];
    for (let y = 0; y < height; y++) {
      let row = "";
      for (let x = 0; x < width; x++) {
        const edge = x === 0 || y === 0 || x === width - 1 || y === height - 1;
        const old = before[y] && before[y][x];
        row += edge ? "#" : old && y < before.length - 1 && x < before[y].length - 1 ? old : " ";
      }
      rows.push(row);
    }
    draw();
    changed();
  }

  // The game's cell of map character c at (x, y), by its place in editor-cells.png: a
  // wall closing a run on its right shows its edge, as on the game's board.
  function cellPicture(c, x, y) {
    if (c === "#") return x === rows[y].length - 1 || rows[y][x + 1] !== "#" ? 1 : 0;
    return { " ": 2, "+": 3, "*": 4 }[c] ?? 2;
  }
  // Device pixels a game pixel: the largest whole number that keeps the grid within the
  // page's width, cells at most half again their game size in CSS pixels; at least one.
  const kCell = 30;
  function devicePixels() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.max(kCell, document.documentElement.clientWidth - 40) / (rows[0].length * kCell);
    return Math.max(1, Math.floor(Math.min(room, 1.5) * ratio));
  }

  // The cells are made once a size (a click's target stays in the page) and repainted
  // in place.
  function draw() {
    const width = rows[0].length;
    const side = (devicePixels() / (window.devicePixelRatio || 1)) * kCell;
    if (grid.children.length !== width * rows.length ||
        grid.style.gridTemplateColumns !== `repeat(${width}, auto)`) {
      grid.style.gridTemplateColumns = `repeat(${width}, auto)`;
      grid.textContent = "";
      rows.forEach((row, y) => [...row].forEach((c, x) => {
        const cell = document.createElement("button");
        cell.dataset.x = x;
        cell.dataset.y = y;
        grid.appendChild(cell);
      }));
    }
    for (const cell of grid.children) {
      const x = Number(cell.dataset.x), y = Number(cell.dataset.y);
      const c = rows[y][x];
      cell.className = kNames[c];
      cell.style.width = cell.style.height = side + "px";
      cell.style.backgroundSize = `${5 * side}px ${side}px`;
      cell.style.backgroundPosition = `${-cellPicture(c, x, y) * side}px 0`;
      cell.setAttribute("aria-label", `column ${x + 1}, row ${y + 1}: ${kNames[c]}`);
    }
    if (result) mark(result);
  }

  function paint(x, y) {
    if (rows[y][x] === tool) return;
    rows[y] = rows[y].slice(0, x) + tool + rows[y].slice(x + 1);
    result = null;
    draw();
    changed();
  }

  // The worker checks one drawing at a time; the newest waits for it.
  const worker = new Worker("editor_worker.js");
  let busy = false;
  let waiting = null;
  function changed() {
    for (const b of Object.values(buttons)) b.disabled = true;
    verdict.textContent = "Checking…";
    waiting = rows.join("\n") + "\n";
    if (!busy) send();
  }
  function send() {
    busy = true;
    worker.postMessage(waiting);
    waiting = null;
  }
  worker.onmessage = (event) => {
    busy = false;
    if (waiting !== null) {
      send();  // drawn again meanwhile: this answer is already old
      return;
    }
    result = event.data;
    draw();
    show(result);
  };

  function mark(r) {
    for (const p of r.problems) {
      if (p.x < 0) continue;
      const cell = grid.querySelector(`[data-x="${p.x}"][data-y="${p.y}"]`);
      if (cell) cell.classList.add("bad");
    }
  }

  function show(r) {
    if (r.problems.length > 0) {
      verdict.textContent = r.problems.map((p) => p.message).join("\n");
      return;
    }
    let text = `Solvable: fewest moves ${r.fewest}`;
    if (r.band !== undefined) {
      text += `, ${r.band || "no band"}; dead ends ${(r.dead_per_mille / 10).toFixed(1)} %, ` +
              `${r.positions} positions, ${r.first_moves} of 4 first moves begin a fewest solve`;
    }
    verdict.textContent = text;
    for (const b of Object.values(buttons)) b.disabled = false;
  }

  const link = () => new URL("./#stages=" + result.code, location.href).href;
  buttons.play.addEventListener("click", () => { location.href = link(); });
  buttons.copy.addEventListener("click", () => {
    const done = () => { verdict.textContent += "\nLink copied: " + link(); };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link()).then(done, done);
    } else {
      done();
    }
  });
  buttons.download.addEventListener("click", () => {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([result.text], { type: "text/plain" }));
    a.download = "stage.stages";
    a.click();
    URL.revokeObjectURL(a.href);
  });

  document.getElementById("tools").addEventListener("click", (event) => {
    const chosen = event.target.closest("button");
    if (!chosen) return;
    tool = chosen.dataset.cell;
    for (const b of document.querySelectorAll("#tools button")) {
      b.setAttribute("aria-pressed", b === chosen ? "true" : "false");
    }
  });
  // A press paints, and so does every cell the pointer crosses while pressed.
  let pressed = false;
  grid.addEventListener("pointerdown", (event) => {
    const cell = event.target.closest("button");
    if (!cell) return;
    pressed = true;
    paint(Number(cell.dataset.x), Number(cell.dataset.y));
  });
  grid.addEventListener("pointerover", (event) => {
    const cell = event.target.closest("button");
    if (pressed && cell) paint(Number(cell.dataset.x), Number(cell.dataset.y));
  });
  window.addEventListener("pointerup", () => { pressed = false; });
  // The keyboard presses a focused cell as a click does.
  grid.addEventListener("keydown", (event) => {
    const cell = event.target.closest("button");
    if (cell && (event.key === "Enter" || event.key === " ")) {
      event.preventDefault();
      paint(Number(cell.dataset.x), Number(cell.dataset.y));
    }
  });
  const sized = () => resize(Math.min(13, Math.max(3, Number(widthBox.value) || 7)),
                             Math.min(14, Math.max(3, Number(heightBox.value) || 6)));
  widthBox.addEventListener("change", sized);
  heightBox.addEventListener("change", sized);

  window.addEventListener("resize", draw);
  // What tests look at: the last verdict, the drawing, and device pixels a game pixel.
  window.editor = { result: () => result, rows: () => rows.slice(), devicePixels };
  sized();
})();
