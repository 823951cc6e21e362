// One tab at a time saves an entry of the page's storage: a save reads, merges and writes
// the entry under its Web Lock. The lock alone is not enough: a tab's localStorage is a
// copy that learns of another tab's write a moment after it, so a tab granted the lock may
// still read the entry as it was before the last holder wrote. So each save under the
// lock also counts itself, twice: in localStorage beside the entry (written after it, so a
// tab whose copy shows the count shows the entry too) and in IndexedDB, which every tab
// reads as it is. A tab granted the lock waits until its copy shows IndexedDB's count.
// Without Web Locks a save is today's one synchronous step; without IndexedDB, the lock
// alone.
(function (page) {
  "use strict";

  // Where a count lies in localStorage: outside the game's own names ("torikago/...").
  const countKey = (key) => "torikago-saves/" + key;
  // How long a tab waits for its copy to catch up: only a count changed outside the page
  // (the browser's tools) keeps it from catching up at all.
  const kCatchUpMs = 1000;
  let countsBase;  // IndexedDB's counts, once opened (null where there is none)
  let held = null;  // the lock this tab holds: { key, count, release }

  function openCounts() {
    if (countsBase === undefined) {
      countsBase = new Promise((resolve) => {
        try {
          const request = indexedDB.open("torikago-saves", 1);
          request.onupgradeneeded = () => request.result.createObjectStore("counts");
          request.onsuccess = () => resolve(request.result);
          request.onerror = request.onblocked = () => resolve(null);
        } catch (e) {
          resolve(null);  // no IndexedDB for this page
        }
      });
    }
    return countsBase;
  }
  // A count of IndexedDB's (0 for none), or null when it cannot be read; once its reading
  // is over, so that no other tab's count waits on it while this tab saves.
  function storedCount(base, key) {
    return new Promise((resolve) => {
      try {
        const transaction = base.transaction("counts");
        const request = transaction.objectStore("counts").get(key);
        transaction.oncomplete = () => resolve(Number(request.result) || 0);
        transaction.onerror = transaction.onabort = () => resolve(null);
      } catch (e) {
        resolve(null);
      }
    });
  }
  // Once the count is in IndexedDB for every tab to read (or could not be put there).
  function storeCount(base, key, count) {
    return new Promise((resolve) => {
      try {
        const transaction = base.transaction("counts", "readwrite");
        transaction.objectStore("counts").put(count, key);
        transaction.oncomplete = transaction.onerror = transaction.onabort = () => resolve();
      } catch (e) {
        resolve();
      }
    });
  }
  function copiedCount(key) {
    try {
      return Number(localStorage.getItem(countKey(key))) || 0;
    } catch (e) {
      return 0;
    }
  }
  // Once this tab's copy shows at least `count` saves of the entry (the other tabs' writes
  // reach it as storage events), or after kCatchUpMs.
  function caughtUp(key, count) {
    return new Promise((resolve) => {
      if (copiedCount(key) >= count) return resolve();
      const done = () => {
        clearTimeout(timer);
        window.removeEventListener("storage", seen);
        resolve();
      };
      const seen = (e) => {
        if (copiedCount(key) >= count) done();
      };
      const timer = setTimeout(done, kCatchUpMs);
      window.addEventListener("storage", seen);
    });
  }

  // Resolves true once this tab holds the entry's lock with every earlier save under it in
  // sight; false at once without Web Locks, or when the browser refuses the request.
  page.lockEntry = (key) => new Promise((granted) => {
    if (!navigator.locks) return granted(false);
    navigator.locks.request(key, async () => {
      const base = await openCounts();
      const stored = base ? await storedCount(base, key) : null;
      if (stored !== null) await caughtUp(key, stored);
      const count = Math.max(stored || 0, copiedCount(key));
      return new Promise((release) => {
        held = { key, count, base: stored === null ? null : base, release };
        granted(true);
      });
    }).catch(() => granted(false));
  });
  // The save is written: counted, then the lock goes to the next tab waiting.
  page.unlockEntry = () => {
    const lock = held;
    held = null;
    if (!lock) return;
    try {
      localStorage.setItem(countKey(lock.key), String(lock.count + 1));
    } catch (e) {
      return lock.release();  // uncounted here, so not counted for the others either
    }
    if (!lock.base) return lock.release();
    storeCount(lock.base, lock.key, lock.count + 1).then(lock.release);
  };
})(Page);
