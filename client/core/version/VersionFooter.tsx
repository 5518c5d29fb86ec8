import { BUILD } from '../config/build';
import { buildTooltip, platformLabel, revisionLabel } from './labels';
import { UpdateControlView } from './UpdateControlView';

/**
 * Which build is running: version, revision and platform, with the build time in the tooltip, and
 * the update control.
 */
export function VersionFooter({ className }: { className?: string }) {
  const text = `v${BUILD.version} · ${revisionLabel(BUILD.revision)} · ${platformLabel(navigator.platform)}`;
  return (
    <footer
      className={className ? `version-footer ${className}` : 'version-footer'}
      aria-label="Versão do aplicativo"
      title={buildTooltip(BUILD.revision, BUILD.builtAt)}
    >
      <span>{text}</span>
      <UpdateControlView />
    </footer>
  );
}
