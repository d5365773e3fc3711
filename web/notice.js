// A notice under the status line that asks the player something: a line
// of text and its buttons (the game open in another tab, an update
// ready). One notice at a time; a new one replaces the last.

let shown = null;

// Shows `text` with a button for each { label, action } of `choices`; a
// button's press runs its action. Returns nothing; hideNotice() takes it
// away.
export function showNotice(text, choices = []) {
  hideNotice();
  const notice = document.createElement('p');
  notice.id = 'notice';
  notice.setAttribute('role', 'alert');
  notice.append(text);
  for (const { label, action } of choices) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', action);
    notice.append(' ', button);
  }
  const status = document.getElementById('status');
  if (status) {
    status.after(notice);
  } else {
    document.body.append(notice);
  }
  shown = notice;
}

export function hideNotice() {
  if (shown) shown.remove();
  shown = null;
}
