import './assets/styles/base.css';
import { boot } from './core/boot/boot';
import { AppRoot } from './shell/AppRoot';
import { registerAccountDataOfAreas } from './shell/accountData';

const container = document.getElementById('root');
if (!container) throw new Error('the shell document has no #root element');

registerAccountDataOfAreas();
void boot(container, {
  App: AppRoot,
  loadFocusWidget: () => import('./pages/focus/FocusWidget').then((m) => m.FocusWidget),
});
