import { hashOf, Route } from '../routes';
import { A2UI_TEXTS } from './a2uiTexts';
import './agentText.css';

/** " Abrir Tarefas": the way from tasks shown in a message to the board where they live. */
export function OpenBoardButton() {
  return (
    <button type="button" className="n-btn n-btn-ghost a2ui-open-board" onClick={() => (window.location.hash = hashOf(Route.board))}>
      <span aria-hidden="true">▦</span> {A2UI_TEXTS.openBoard}
    </button>
  );
}
