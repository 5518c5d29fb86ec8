import type { MotionSettings } from '../settings/useMotionSettings';

interface StageHudProps {
  motion: MotionSettings;
  /** Null where the drawer is never shown. */
  drawerOpen: boolean | null;
  onToggleDrawer: () => void;
}

/** The few controls the stage needs over the cell: the conversation toggle, immersion and motion. */
export function StageHud({ motion, drawerOpen, onToggleDrawer }: StageHudProps) {
  return (
    <div className="qv-hud stage-hud">
      {drawerOpen !== null && (
        <button
          type="button"
          className="hud-btn"
          aria-pressed={drawerOpen}
          aria-label={drawerOpen ? 'Esconder a conversa' : 'Mostrar a conversa'}
          title={drawerOpen ? 'Esconder a conversa' : 'Mostrar a conversa por cima desta célula'}
          onClick={onToggleDrawer}
        >
          Conversa
        </button>
      )}
      <button
        type="button"
        className="hud-btn"
        aria-pressed={motion.vivid}
        title={motion.vivid ? 'Imersão plena · clique para suavizar' : 'Imersão suave · clique para a plena'}
        onClick={motion.toggleVivid}
      >
        {motion.vivid ? 'Plena' : 'Suave'}
      </button>
      <button
        type="button"
        className="hud-btn"
        aria-pressed={!motion.moving}
        aria-label={motion.moving ? 'Pausar o movimento' : 'Ativar o movimento'}
        title={motion.moving ? 'Pausar o movimento' : 'Ativar o movimento'}
        onClick={motion.toggleMotion}
      >
        {motion.moving ? '❚❚' : '▶'}
      </button>
    </div>
  );
}
