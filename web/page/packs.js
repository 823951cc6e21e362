// Stage packs and the address: an opened or dropped pack file, the stage of the day, the
// ready packs, a new pack, and the items of the address the program reads.
(function (page) {
  "use strict";

  // An opened pack file waits in session storage, byte for byte, for the program to take
  // it on the next start; the program then puts the pack's code into the address.
  const kOpenedPack = "torikago/opened-pack";
  function openPack(file) {
    if (!file) return;
    if (file.size > 65536) {
      page.showMessage(file.name + ": the file is larger than 64 KiB; a pack takes a few hundred bytes.");
      return;
    }
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      let text = "";
      for (let i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
      try {
        sessionStorage.setItem(kOpenedPack, text);
      } catch (e) {
        page.showMessage("This browser keeps no storage for this page: the stages cannot be opened.");
        return;
      }
      location.href = location.pathname + location.search;
    }, () => page.showMessage(file.name + ": the file cannot be read."));
  }
  // An entry of session storage taken once by the program: its length, its text kept for
  // the copy that follows; -1 when there is none.
  page.takeSessionEntry = (key) => {
    try {
      const text = sessionStorage.getItem(key);
      if (text === null) return -1;
      sessionStorage.removeItem(key);
      Module.page.lastEntry = text;
      return text.length;
    } catch (e) {
      return -1;
    }
  };
  page.takeOpenedPack = () => page.takeSessionEntry(kOpenedPack);
  // The value of "#name=value" (or "" for "#name") in the address, as UTF-8 bytes; any
  // character outside a code's alphabet stays in it, for the program to refuse.
  page.addressItem = (name) => {
    const hash = location.hash;
    let value;
    if (hash === "#" + name) value = "";
    else if (hash.startsWith("#" + name + "=")) value = hash.slice(name.length + 2);
    else return -1;
    try {
      value = decodeURIComponent(value);
    } catch (e) {}
    let bytes = "";
    for (const b of new TextEncoder().encode(value)) bytes += String.fromCharCode(b);
    Module.page.lastEntry = bytes;
    return bytes.length;
  };
  page.showAddressItem = (name, value) => {
    const item = name ? "#" + name + (value ? "=" + value : "") : "";
    history.replaceState(null, "", location.pathname + location.search + item);
  };
  const packInput = document.getElementById("pack-file");
  const openButton = document.getElementById("open-stages");
  if (packInput && openButton) {
    openButton.addEventListener("click", () => packInput.click());
    packInput.addEventListener("change", () => openPack(packInput.files[0]));
  }
  window.addEventListener("dragover", (e) => {
    if (e.dataTransfer && Array.from(e.dataTransfer.types).includes("Files")) e.preventDefault();
  });
  window.addEventListener("drop", (e) => {
    if (!e.dataTransfer || e.dataTransfer.files.length === 0) return;
    e.preventDefault();
    openPack(e.dataTransfer.files[0]);
  });
  const dailyButton = document.getElementById("play-daily");
  if (dailyButton) dailyButton.addEventListener("click", () => (location.hash = "#daily"));
  const readyPacks = document.getElementById("ready-packs");
  if (readyPacks) {
    readyPacks.addEventListener("change", () => {
      if (readyPacks.value) location.hash = "#ready=" + readyPacks.value;
    });
  }
  // A new pack from a seed of the moment; once made, the address holds its code.
  const newPack = document.getElementById("new-pack");
  if (newPack) {
    newPack.addEventListener("change", () => {
      const seed = Math.floor(Math.random() * 1e9);
      if (newPack.value) location.hash = "#generate=" + newPack.value + "/" + seed;
    });
  }
  // A new pack in the address (typed or pasted) starts the game again with it.
  window.addEventListener("hashchange", () => location.reload());
})(Page);
