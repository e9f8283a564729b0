// What the suite's pages share: the count kept in the browser's storage, the message
// box, the classroom documents, the single-instance guard of Trevalo's page and the
// offline cache. Loaded as a classic script so that the pages also run from file://.
(function () {
  'use strict';

  // The bundle's root, from this script's own address, so that pages in sub-folders
  // find the documents too.
  const here = document.currentScript ? document.currentScript.src : location.href;
  const root = new URL('.', here);
  const fromFile = root.protocol === 'file:';

  // The count file's 12 bytes, under the key the page's engine gives (useCountKey).
  let countKey = null;
  function useCountKey(key) {
    countKey = key;
  }

  function storage() {
    // Blocked storage throws on access in Chromium and is null in Firefox.
    try {
      return window.localStorage || null;
    } catch (e) {
      return null;
    }
  }

  function readCount() {
    const s = storage();
    if (!s) return null;
    try {
      return s.getItem(countKey);
    } catch (e) {
      return null;
    }
  }

  function writeCount(bytes) {
    const s = storage();
    if (!s) return false;
    try {
      s.setItem(countKey, bytes);
      return true;
    } catch (e) {
      return false;
    }
  }

  function deleteCount() {
    const s = storage();
    if (!s) return;
    try {
      s.removeItem(countKey);
    } catch (e) {
      // Nothing to delete where nothing could be stored.
    }
  }

  // A modal box with the text and an OK button, as the desktop's message boxes. Resolves
  // when it is closed.
  function messageBox(text, caption) {
    return new Promise((resolve) => {
      const dialog = document.createElement('dialog');
      dialog.className = 'quirell-message';
      dialog.setAttribute('role', 'alertdialog');
      const title = document.createElement('h2');
      title.textContent = caption || document.title;
      title.id = 'quirell-message-title';
      const body = document.createElement('p');
      body.textContent = text;
      body.id = 'quirell-message-text';
      dialog.setAttribute('aria-labelledby', title.id);
      dialog.setAttribute('aria-describedby', body.id);
      const form = document.createElement('form');
      form.method = 'dialog';
      const ok = document.createElement('button');
      ok.textContent = words().launcher.kWebOk;
      ok.value = 'ok';
      form.append(ok);
      dialog.append(title, body, form);
      dialog.addEventListener('close', () => {
        dialog.remove();
        resolve();
      });
      document.body.append(dialog);
      dialog.showModal();
      ok.focus();
    });
  }

  // The words: the programs' own, generated from their C++ (texts.js, loaded first).
  const words = () => window.QuirellTexts;
  const failed = () => words().trevalo.kProcessFailed;

  // Whether the bundle holds the file. From file:// there is no asking: the link is
  // followed and the browser says what it finds.
  async function exists(path) {
    if (fromFile) return true;
    try {
      const response = await fetch(new URL(path, root), { method: 'HEAD', cache: 'no-store' });
      return response.ok;
    } catch (e) {
      return false;
    }
  }

  async function saveFrom(href, name) {
    try {
      const response = await fetch(href);
      if (!response.ok) throw new Error(String(response.status));
      const url = URL.createObjectURL(await response.blob());
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    } catch (e) {
      await messageBox(failed());
    }
  }

  function offer(entry, links) {
    const dialog = document.createElement('dialog');
    dialog.className = 'quirell-offer';
    const title = document.createElement('h2');
    title.textContent = entry.title;
    const list = document.createElement('ul');
    for (const link of links) {
      const a = document.createElement('a');
      a.href = new URL(link.href, root).href;
      a.textContent = link.text;
      if (link.download) {
        a.download = link.href.split('/').pop();
        // Saved from the bytes the page fetches, so that the offline cache answers too.
        a.addEventListener('click', (event) => {
          if (fromFile) return;
          event.preventDefault();
          saveFrom(a.href, a.download);
        });
      } else {
        a.target = '_blank';
      }
      a.rel = 'noopener';
      const li = document.createElement('li');
      li.append(a);
      list.append(li);
    }
    const form = document.createElement('form');
    form.method = 'dialog';
    const close = document.createElement('button');
    close.textContent = words().launcher.kClose;
    form.append(close);
    dialog.append(title, list, form);
    dialog.addEventListener('close', () => dialog.remove());
    document.body.append(dialog);
    dialog.showModal();
    const first = list.querySelector('a');
    if (first) first.focus();
  }

  // Opens a menu entry's document as Trevalo's engine describes it for the web ({open,
  // needs}, {download} or {title, offer}), or says that it failed, once. showFailure: the
  // page's own message box, if it has one.
  async function openDocument(entry, showFailure) {
    if (!entry) return false;
    const fail = async () => {
      if (showFailure) showFailure(failed());
      else await messageBox(failed());
      return false;
    };
    // The tab is opened while the click still counts as the user's, and closed again if
    // the document is not there.
    const tab = entry.open ? window.open('', '_blank') : null;
    const needed = entry.open ? [entry.needs] : entry.download ? [entry.download]
      : entry.offer.map((l) => l.href);
    for (const path of needed) {
      if (!(await exists(path))) {
        if (tab) tab.close();
        return fail();
      }
    }
    if (entry.offer) {
      offer(entry, entry.offer);
      return true;
    }
    if (entry.download) {
      const href = new URL(entry.download, root).href;
      if (fromFile) location.href = href;
      else await saveFrom(href, entry.download.split('/').pop());
      return true;
    }
    const url = new URL(entry.open, root).href;
    if (tab) tab.location.href = url;
    else location.href = url;
    return true;
  }

  // Trevalo's single-instance guard. The first page holds a lock for as long as it lives;
  // a later page that cannot take it asks the first to come forward and hands over.
  // Returns a promise of true when this page is the one that runs.
  function claimSingleInstance(name, onAskedForward) {
    const channelName = 'quirell-' + name;
    const channel = 'BroadcastChannel' in window ? new BroadcastChannel(channelName) : null;
    if (channel) {
      channel.addEventListener('message', (event) => {
        if (event.data === 'forward' && held) {
          window.focus();
          if (onAskedForward) onAskedForward();
        }
      });
    }
    let held = false;
    if (!navigator.locks) {
      held = true;
      return Promise.resolve(true);
    }
    return new Promise((resolve) => {
      navigator.locks
        .request(channelName, { ifAvailable: true }, (lock) => {
          if (!lock) {
            if (channel) channel.postMessage('forward');
            resolve(false);
            return undefined;
          }
          held = true;
          resolve(true);
          // Held until the page goes.
          return new Promise(() => {});
        })
        .catch(() => {
          held = true;
          resolve(true);
        });
    });
  }

  // The page that lost the guard: it closes when the browser lets it, and says where the
  // running copy is otherwise.
  function handOver(text = words().trevalo.kWebHandedOver) {
    window.close();
    document.body.replaceChildren();
    const p = document.createElement('p');
    p.className = 'quirell-handed-over';
    p.textContent = text;
    document.body.append(p);
  }

  // The offline cache: registered from any page of the bundle over http(s).
  function registerServiceWorker() {
    if (fromFile || !('serviceWorker' in navigator)) return Promise.resolve(null);
    // Once the page has loaded: the worker's first downloads never compete with the page's
    // own, and find them in the browser's cache.
    const loaded = document.readyState === 'complete'
      ? Promise.resolve()
      : new Promise((resolve) => window.addEventListener('load', resolve, { once: true }));
    const registered = loaded
      .then(() => navigator.serviceWorker.register(new URL('sw.js', root).href, { scope: root.href }))
      .catch(() => null);
    // What this page fetched before the worker answered it goes into the offline cache
    // from the browser's own cache.
    navigator.serviceWorker.ready.then((registration) => {
      const fetched = [location.href, ...performance.getEntriesByType('resource').map((e) => e.name)];
      if (registration.active) registration.active.postMessage({ fetched });
    });
    return registered;
  }

  window.QuirellSuite = {
    root,
    fromFile,
    useCountKey,
    readCount,
    writeCount,
    deleteCount,
    messageBox,
    openDocument,
    claimSingleInstance,
    handOver,
    registerServiceWorker,
  };
})();
