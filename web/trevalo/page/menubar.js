// The menu bar of a page, drawn as the desktop draws its own: the captions with their
// access letters underlined, pop-up menus and submenus, the keys a menu bar answers. It
// shows a menu tree that the engine hands over ({id, caption, accessLetter,
// effectiveEnabled, checkable, checked, shortcut, children}) and tells the page which
// entry was chosen; it decides nothing about the entries. A plain script, so that the
// pages also run from file://.
'use strict';
window.QuirellMenuBar = function createMenuBar({menubar, stage, scale, width, onChoose, focusElsewhere}) {
    const menuItems = new Map(); // id -> {el, model}
    let openTop = null;

    function captionNodes(caption) {
      // "&Arxiu": the letter after & is shown underlined.
      const frag = document.createDocumentFragment();
      const i = caption.indexOf('&');
      if (i < 0 || i === caption.length - 1) {
        frag.appendChild(document.createTextNode(caption));
        return {frag};
      }
      frag.appendChild(document.createTextNode(caption.slice(0, i)));
      const u = document.createElement('u');
      u.textContent = caption[i + 1];
      frag.appendChild(u);
      frag.appendChild(document.createTextNode(caption.slice(i + 2)));
      return {frag};
    }

    function build(menus) {
      for (const m of menus) {
        const el = document.createElement('div');
        el.className = 'menutop';
        el.id = 'menu-' + m.id;
        // One stop in the Tab order for the whole menu bar: the entry last moved to.
        el.tabIndex = menubar.children.length === 0 ? 0 : -1;
        el.addEventListener('focus', () => {
          for (const other of menubar.children) other.tabIndex = other === el ? 0 : -1;
        });
        el.setAttribute('role', 'menuitem');
        if (m.children) {
          el.setAttribute('aria-haspopup', 'menu');
          el.setAttribute('aria-expanded', 'false');
          const popup = buildPopup(m.children);
          popup.id = 'popup-' + m.id;
          el._popup = popup;
          // In the menu bar's landmark (placed in the stage's coordinates all the same).
          (menubar.closest('nav') || stage).appendChild(popup);
        }
        el.addEventListener('pointerdown', (e) => {
          e.preventDefault();
          if (openTop === el) closeMenus();
          else openMenu(el, false);
        });
        el.addEventListener('pointerenter', () => {
          if (openTop && openTop !== el) openMenu(el, false);
        });
        el.addEventListener('keydown', (e) => topKey(e, el));
        menubar.appendChild(el);
        menuItems.set(m.id, {el, model: m});
      }
    }

    function buildPopup(children) {
      const popup = document.createElement('div');
      popup.className = 'popup';
      popup.setAttribute('role', 'menu');
      popup.hidden = true;
      for (const c of children) {
        const el = document.createElement('div');
        el.className = 'item';
        el.id = 'item-' + c.id;
        el.tabIndex = -1;
        el.setAttribute('role', c.checkable ? 'menuitemcheckbox' : 'menuitem');
        const label = document.createElement('span');
        label.className = 'label';
        el.appendChild(label);
        if (c.shortcut) {
          const key = document.createElement('span');
          key.className = 'key';
          key.textContent = c.shortcut;
          el.appendChild(key);
          el.setAttribute('aria-keyshortcuts', c.shortcut.replace('Ctrl', 'Control'));
        }
        if (c.children) {
          el.setAttribute('aria-haspopup', 'menu');
          const arrow = document.createElement('span');
          arrow.className = 'sub';
          el.appendChild(arrow);
          const sub = buildPopup(c.children);
          sub.id = 'popup-' + c.id;
          el._popup = sub;
          stage.appendChild(sub);
        }
        el.addEventListener('pointerenter', () => {
          el.focus();
          openSubmenuOf(el, false);
        });
        el.addEventListener('click', (e) => {
          e.preventDefault();
          choose(el, c.id);
        });
        el.addEventListener('keydown', (e) => itemKey(e, el, c.id));
        popup.appendChild(el);
        menuItems.set(c.id, {el, model: c});
      }
      return popup;
    }

    function syncMenus(list) {
      for (const m of list) {
        const item = menuItems.get(m.id);
        item.model = m;
        const el = item.el;
        const target = el.classList.contains('menutop') ? el : el.querySelector('.label');
        const {frag} = captionNodes(m.caption);
        const key = m.caption;
        if (el._caption !== key) {
          target.textContent = '';
          target.appendChild(frag);
          el._caption = key;
          el._letter = m.accessLetter || null; // the engine's reading of the caption
        }
        el.setAttribute('aria-disabled', m.effectiveEnabled ? 'false' : 'true');
        if (m.checkable) el.setAttribute('aria-checked', m.checked ? 'true' : 'false');
        if (m.children) syncMenus(m.children);
      }
    }

    function positionPopup(popup, anchor, beside) {
      const s = stage.getBoundingClientRect();
      const a = anchor.getBoundingClientRect();
      popup.hidden = false;
      let left = beside ? (a.right - s.left) / scale() - 2 : (a.left - s.left) / scale();
      let top = beside ? (a.top - s.top) / scale() - 3 : (a.bottom - s.top) / scale();
      left = Math.min(left, width() - popup.offsetWidth);
      popup.style.left = left + 'px';
      popup.style.top = top + 'px';
    }

    function closePopupsFrom(popup) {
      for (const el of popup.querySelectorAll(':scope > .item')) {
        el.classList.remove('open');
        if (el._popup && !el._popup.hidden) {
          closePopupsFrom(el._popup);
          el._popup.hidden = true;
        }
      }
    }

    function closeMenus() {
      if (!openTop) return;
      const top = openTop;
      openTop = null;
      top.setAttribute('aria-expanded', 'false');
      if (top._popup) {
        closePopupsFrom(top._popup);
        top._popup.hidden = true;
      }
      if (returnFocus && document.contains(returnFocus)) returnFocus.focus();
      else focusElsewhere();
      returnFocus = null;
    }
    let returnFocus = null;

    function openMenu(el, byKeyboard) {
      const m = menuItems.get(el.id.slice(5)).model;
      if (openTop && openTop !== el) {
        const keep = returnFocus;
        closeMenus();
        returnFocus = keep;
      }
      if (!returnFocus) returnFocus = document.activeElement;
      if (!m.effectiveEnabled) return;
      if (!m.children) {
        // "Ajuda" is an entry of its own on the menu bar.
        choose(el, m.id);
        return;
      }
      openTop = el;
      el.setAttribute('aria-expanded', 'true');
      positionPopup(el._popup, el, false);
      const first = el._popup.querySelector('.item');
      if (byKeyboard && first) first.focus();
      else el.focus();
    }

    function openSubmenuOf(el, byKeyboard) {
      const popup = el.parentElement;
      for (const sibling of popup.querySelectorAll(':scope > .item')) {
        if (sibling !== el && sibling._popup && !sibling._popup.hidden) {
          closePopupsFrom(sibling._popup);
          sibling._popup.hidden = true;
          sibling.classList.remove('open');
        }
      }
      if (!el._popup || el.getAttribute('aria-disabled') === 'true') return;
      el.classList.add('open');
      positionPopup(el._popup, el, true);
      if (byKeyboard) {
        const first = el._popup.querySelector('.item');
        if (first) first.focus();
      }
    }

    function choose(el, id) {
      if (el._popup) {
        openSubmenuOf(el, true);
        return;
      }
      if (el.getAttribute('aria-disabled') === 'true') return;
      closeMenus();
      onChoose(id);
    }

    function move(el, delta) {
      const items = [...el.parentElement.querySelectorAll(':scope > .item')];
      const i = items.indexOf(el);
      items[(i + delta + items.length) % items.length].focus();
    }

    function topKey(e, el) {
      const tops = [...menuItems.values()].filter((x) => x.el.classList.contains('menutop'));
      const i = tops.findIndex((x) => x.el === el);
      if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
        e.preventDefault();
        const next = tops[(i + (e.key === 'ArrowRight' ? 1 : -1) + tops.length) % tops.length].el;
        if (openTop) openMenu(next, true);
        else next.focus();
      } else if (e.key === 'ArrowDown' || e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        openMenu(el, true);
      } else if (e.key === 'Escape') {
        e.preventDefault();
        // On the bar with no menu open, Escape leaves it.
        if (!openTop) focusElsewhere();
        closeMenus();
      }
    }

    function itemKey(e, el, id) {
      const popup = el.parentElement;
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        move(el, e.key === 'ArrowDown' ? 1 : -1);
      } else if (e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        choose(el, id);
      } else if (e.key === 'ArrowRight') {
        e.preventDefault();
        if (el._popup) openSubmenuOf(el, true);
        else topKey(e, openTop);
      } else if (e.key === 'ArrowLeft' || e.key === 'Escape') {
        e.preventDefault();
        const owner = [...document.querySelectorAll('.item')].find((x) => x._popup === popup);
        if (owner) {
          closePopupsFrom(popup);
          popup.hidden = true;
          owner.classList.remove('open');
          owner.focus();
        } else if (e.key === 'ArrowLeft') {
          topKey(e, openTop);
        } else {
          closeMenus();
        }
      }
    }

    document.addEventListener('pointerdown', (e) => {
      if (openTop && !e.target.closest('.popup, .menutop')) closeMenus();
    }, true);

  return {
    build,
    sync: syncMenus,
    close: closeMenus,
    isOpen: () => openTop !== null,
    // F10: onto the menu bar, or off it (an open menu closed) to where the keys go otherwise.
    toggleFocus() {
      const onBar = openTop !== null || document.activeElement.classList.contains('menutop');
      returnFocus = null;
      closeMenus();
      if (!onBar) menubar.firstElementChild.focus();
      else focusElsewhere();
    },
    item: (id) => menuItems.get(id),
    // Opens the menu of the bar whose access letter this is; false when there is none.
    openByLetter(letter) {
      for (const {el} of menuItems.values()) {
        if (el.classList.contains('menutop') && el._letter === letter) {
          openMenu(el, true);
          return true;
        }
      }
      return false;
    },
  };
};
