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

  // The count file's 12 bytes, under a name of the suite's own.
  const COUNT_KEY = 'quirell/Optim_boles.txt';

  function storage() {
    // Blocked storage throws on access in Chromium and is null in Firefox.
    try {
      return window.localStorage || null;
    } catch (e) {
      return null;
    }
  }

  // The languages asked for, in order: the address's ?lang=, the one chosen on the
  // launcher's page, the browser's own. The module takes the first it speaks.
  const LANGUAGE_KEY = 'quirell/llengua';
  function languagePreferences() {
    const list = [];
    const asked = new URLSearchParams(location.search).get('lang');
    if (asked) list.push(asked);
    try {
      const chosen = storage() && storage().getItem(LANGUAGE_KEY);
      if (chosen) list.push(chosen);
    } catch (e) {
      // Blocked storage: the browser's languages only.
    }
    for (const l of navigator.languages || [navigator.language]) if (l) list.push(l);
    return list;
  }

  function chooseLanguage(code) {
    try {
      if (storage()) storage().setItem(LANGUAGE_KEY, code);
    } catch (e) {
      // Not kept: the choice holds for this visit through the address.
    }
  }

  function readCount() {
    const s = storage();
    if (!s) return null;
    try {
      return s.getItem(COUNT_KEY);
    } catch (e) {
      return null;
    }
  }

  function writeCount(bytes) {
    const s = storage();
    if (!s) return false;
    try {
      s.setItem(COUNT_KEY, bytes);
      return true;
    } catch (e) {
      return false;
    }
  }

  function deleteCount() {
    const s = storage();
    if (!s) return;
    try {
      s.removeItem(COUNT_KEY);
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
      ok.textContent = "D'acord";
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

  const FAILED = 'El procés requerit ha fallat';
  const data = 'Arxius_quirell/';

  // The menu entries that open a classroom document. "open": shown in a new tab;
  // "offer": a box with links to read or download.
  const documents = {
    ArxiuText: { open: 'quadern.html', needs: data + 'Dades.txt' },
    FinPre: { open: data + 'T_Trevalo_presentacio.pdf' },
    FinTeo: { open: data + 'T_Trevalo.pdf' },
    FinProp: { open: data + 'P_Trevalo.pdf' },
    FinGuia: { open: data + 'G_Trevalo.pdf' },
    ArxiuInformExem: {
      title: 'Exemple',
      offer: [
        { text: 'Llegeix-lo (PDF)', href: data + 'InformExemTrevalo.pdf' },
        { text: 'Baixa’l per editar (ODT)', href: data + 'InformExemTrevalo.odt', download: true },
        { text: 'Baixa’l per editar (DOCX)', href: data + 'InformExemTrevalo.docx', download: true },
      ],
    },
    ArxiuInformFitxa: {
      title: 'Fitxa per emplenar',
      offer: [
        { text: 'Baixa la fitxa (ODT)', href: data + 'InformFitxa.odt', download: true },
        { text: 'Baixa la fitxa (DOCX)', href: data + 'InformFitxa.docx', download: true },
      ],
    },
  };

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
      await messageBox(FAILED);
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
    close.textContent = 'Tancar';
    form.append(close);
    dialog.append(title, list, form);
    dialog.addEventListener('close', () => dialog.remove());
    document.body.append(dialog);
    dialog.showModal();
    const first = list.querySelector('a');
    if (first) first.focus();
  }

  // Opens the document of a menu entry, or says that it failed, once. showFailure: the
  // page's own message box, if it has one.
  async function openDocument(entryName, showFailure) {
    const entry = documents[entryName];
    if (!entry) return false;
    const fail = async () => {
      if (showFailure) showFailure(FAILED);
      else await messageBox(FAILED);
      return false;
    };
    // The tab is opened while the click still counts as the user's, and closed again if
    // the document is not there.
    const tab = entry.open ? window.open('', '_blank') : null;
    const needed = entry.open ? [entry.needs || entry.open] : entry.offer.map((l) => l.href);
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
  function handOver(text = "Trevalo ja és obert en una altra pestanya d'aquest navegador: continueu-hi.") {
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
    return navigator.serviceWorker
      .register(new URL('sw.js', root).href, { scope: root.href })
      .catch(() => null);
  }

  window.QuirellSuite = {
    root,
    fromFile,
    countKey: COUNT_KEY,
    readCount,
    writeCount,
    deleteCount,
    messageBox,
    openDocument,
    documents,
    claimSingleInstance,
    handOver,
    registerServiceWorker,
    languagePreferences,
    chooseLanguage,
    failedText: FAILED,
  };
})();
